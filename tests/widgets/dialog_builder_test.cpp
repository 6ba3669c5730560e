/*
 * Checks how HostDialog::Create turns a template into Qt widgets. It covers the client size in
 * dialog units, y flipped from the template's upward axis to Qt's downward one, controls found by
 * id and kind, style and frame words mapped onto widget properties and window flags, and
 * radio-button groups. Units recomputes the pixel scale from the dialog's font, so the expected
 * geometry is derived without the builder's own arithmetic. DialogBuilderTest builds the shared
 * FormTemplate dialog for each test, and the other tests build small templates of their own.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

#include "widgets/notebook.h"
#include "widgets/screen_coordinates.h"
#include "support/qt_printers.h"
#include "widgets/dialog_fixtures.h"

namespace widgets_test {
namespace {

// Dialog units worked out here independently of the builder.
struct Units {
    // A quarter of the font's average character width per horizontal unit and an eighth of its
    // height per vertical unit. For example, an average width of 7 px gives 1.75.
    double across;  // pixels per unit
    double down;
    // Rounds each edge on its own, so x(10) at 1.75 is lround(17.5) = 18. Widths are therefore
    // taken as x(50) − x(10), not x(40).
    int x(int units) const { return static_cast<int>(std::lround(units * across)); }
    int y(int units) const { return static_cast<int>(std::lround(units * down)); }
};

Units UnitsOf(const QWidget& widget) {
    const QFontMetrics metrics(widget.font());
    return {metrics.averageCharWidth() / 4.0, metrics.height() / 8.0};
}

// Returns the first label whose text matches exactly; null if none does.
const QLabel* LabelWithText(const QWidget& dialog, const QString& text) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == text) return label;
    }
    return nullptr;
}

class DialogBuilderTest : public testing::Test {
protected:
    RecordingProcedure procedure;
    std::unique_ptr<HostDialog> dialog = HostDialog::Create(FormTemplate(), procedure);
    // Initialised after dialog because it is declared after it, and it reads that dialog's font.
    Units units = UnitsOf(*dialog);
};

TEST_F(DialogBuilderTest, ClientAreaIsTheTemplateSizeInDialogUnits) {
    // Control 11's parent is taken as the client area, because the window itself may be larger
    // when it has a menu.
    const QWidget* client = dialog->control(11)->parentWidget();
    EXPECT_EQ(client->size(), QSize(units.x(200), units.y(120)));
    // Without a menu the window is just the client area, and its size is fixed.
    EXPECT_EQ(dialog->size(), client->size());
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
}

TEST_F(DialogBuilderTest, ControlsArePlacedWithYFlipped) {
    // "Name" at (10, 100) size 40 x 8: its top is 120 - 108 = 12 units below the top.
    EXPECT_EQ(LabelWithText(*dialog, "Name")->geometry(), QRect(units.x(10), units.y(12), units.x(50) - units.x(10),
                                                             units.y(20) - units.y(12)));
    // The list box at y = 5 ends 5 units above the bottom edge.
    const QWidget* list = dialog->control(15);
    const int clientHeight = list->parentWidget()->height();
    // The + 1 is needed because QRect::bottom() is top + height − 1.
    EXPECT_EQ(list->geometry().bottom() + 1, clientHeight - units.y(5));
    EXPECT_EQ(list->geometry().left(), units.x(10));
}

TEST_F(DialogBuilderTest, EntryFieldsGrowAboutTheirCentreAndComboBoxesSitAtTheTopOfTheirRoom) {
    const QLineEdit* entry = dialog->entryField(11);
    // Entry 11 spans template rows 100–108, so it lies 12 to 20 units below the top of the
    // 120-unit dialog.
    const int templateTop = units.y(120 - 108);
    const int templateBottom = units.y(120 - 100);
    EXPECT_GE(entry->height(), entry->sizeHint().height());
    // The entry may be taller than 8 units to fit its size hint, but its centre stays within 1 px
    // of the template rectangle's centre. The − 1 matches how QRect computes center() from its
    // inclusive bottom.
    EXPECT_NEAR(entry->geometry().center().y(), (templateTop + templateBottom - 1) / 2.0, 1.0);
    EXPECT_EQ(entry->x(), units.x(60));

    // Combo 13 takes (10, 30) to (90, 80): the closed box at the top of that room.
    const QComboBox* combo = dialog->comboBox(13);
    // The combo box's room spans y 30–80, so its top sits 120 − 80 = 40 units below the client
    // top, and its height is its own size hint.
    EXPECT_EQ(combo->y(), units.y(120 - 80));
    EXPECT_EQ(combo->height(), combo->sizeHint().height());
    EXPECT_GE(combo->maxVisibleItems(), 1);
}

TEST_F(DialogBuilderTest, ControlsAreFoundByIdAndKind) {
    EXPECT_NE(dialog->entryField(11), nullptr);
    EXPECT_NE(dialog->comboBox(13), nullptr);
    EXPECT_NE(dialog->listBox(15), nullptr);
    EXPECT_NE(dialog->radioButton(21), nullptr);
    EXPECT_NE(dialog->staticText(31), nullptr);
    EXPECT_NE(dialog->pushButton(1), nullptr);
    EXPECT_EQ(dialog->control(11), dialog->entryField(11));
    // Wrong kind, unknown id, and the id of controls that have none.
    EXPECT_EQ(dialog->comboBox(11), nullptr);
    EXPECT_EQ(dialog->notebook(11), nullptr);
    EXPECT_EQ(dialog->control(999), nullptr);
    // Controls with id -1 are not registered under that id.
    EXPECT_EQ(dialog->control(-1), nullptr);
    // The dialog reports the template's id 400 and takes its title from the template.
    EXPECT_EQ(dialog->id(), 400);
    EXPECT_EQ(dialog->windowTitle(), QString("Form"));
}

TEST_F(DialogBuilderTest, StyleWordsShapeTheControls) {
    EXPECT_TRUE(dialog->comboBox(13)->isEditable());
    EXPECT_FALSE(dialog->comboBox(14)->isEditable());
    // Free text stays as typed: no completion from the list, nothing added on Return.
    EXPECT_EQ(dialog->comboBox(13)->completer(), nullptr);
    EXPECT_EQ(dialog->comboBox(13)->insertPolicy(), QComboBox::NoInsert);
    EXPECT_TRUE(dialog->entryField(11)->hasFrame());
    EXPECT_TRUE(dialog->pushButton(1)->isDefault());
    // The template's "~OK" and "S~econd" come out with "&" before the mnemonic letter.
    EXPECT_EQ(dialog->pushButton(1)->text(), QString("&OK"));
    EXPECT_EQ(dialog->radioButton(22)->text(), QString("S&econd"));
    EXPECT_TRUE(dialog->staticText(31)->wordWrap());
    EXPECT_EQ(dialog->staticText(31)->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog->listBox(15)->selectionMode(), QAbstractItemView::SingleSelection);
    // The help button does not take the focus when clicked.
    EXPECT_EQ(dialog->pushButton(3)->focusPolicy(), Qt::TabFocus);
}

TEST_F(DialogBuilderTest, RadioButtonsOfOneGroupExcludeEachOther) {
    QButtonGroup* group = dialog->radioButton(21)->group();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group, dialog->radioButton(22)->group());
    // Both buttons carry "auto", and the group they share is exclusive.
    EXPECT_TRUE(group->exclusive());
}

// Button c has "group", so it starts a second group right after b, with no other control between
// them. Checking 3 therefore leaves 1 checked.
TEST(DialogBuilderGroupsTest, AControlThatStartsAGroupSplitsTheRadioButtons) {
    RecordingProcedure procedure;
    auto dialog = HostDialog::Create(
        Dialog(1, "", 100, 60, SecondaryFrame,
               {Control(1, "RADIOBUTTON", "a", 0, 40, 40, 10, {"auto", "group"}),
                Control(2, "RADIOBUTTON", "b", 0, 30, 40, 10, {"auto"}),
                Control(3, "RADIOBUTTON", "c", 50, 40, 40, 10, {"auto", "group"}),
                Control(4, "RADIOBUTTON", "d", 50, 30, 40, 10, {"auto"})}),
        procedure);
    EXPECT_EQ(dialog->radioButton(1)->group(), dialog->radioButton(2)->group());
    EXPECT_EQ(dialog->radioButton(3)->group(), dialog->radioButton(4)->group());
    EXPECT_NE(dialog->radioButton(1)->group(), dialog->radioButton(3)->group());
    dialog->setChecked(1, true);
    dialog->setChecked(3, true);
    EXPECT_TRUE(dialog->isChecked(1));
    EXPECT_TRUE(dialog->isChecked(3));
}

// An unknown kind such as "SLIDER" yields no control under its id, and building goes on with the
// next template entry.
TEST(DialogBuilderKindsTest, UnknownKindsAreSkippedAndNotebooksBuilt) {
    RecordingProcedure procedure;
    auto dialog = HostDialog::Create(Dialog(1, "", 100, 60, SecondaryFrame,
                                            {Control(5, "SLIDER", "", 0, 0, 50, 10),
                                             Control(6, "NOTEBOOK", "", 0, 10, 100, 50, {"bottomtabs"})}),
                                     procedure);
    EXPECT_EQ(dialog->control(5), nullptr);
    EXPECT_NE(dialog->notebook(6), nullptr);
}

// The template places the dialog 40 units from the left and 24 up. HostWindowRect reports left and
// bottom in pixels scaled by the same units, with the bottom counted as the template counts it.
TEST(DialogBuilderPlacementTest, TopLevelDialogSitsAtItsTemplatePosition) {
    RecordingProcedure procedure;
    host::DialogTemplate form = FormTemplate();
    form.x = 40;
    form.y = 24;
    auto dialog = HostDialog::Create(form, procedure);
    const Units units = UnitsOf(*dialog);
    const host::WindowRect placed = widgets::HostWindowRect(*dialog);
    EXPECT_EQ(placed.left, units.x(40));
    EXPECT_EQ(placed.bottom, units.y(24));
}

// "titlebar" with "sysmenu" and "minbutton" gives title, minimise and close hints, and no
// maximise, because no word asks for it.
TEST(DialogBuilderFrameTest, FrameWordsGiveTheTitleBarButtons) {
    RecordingProcedure procedure;
    auto withButtons = HostDialog::Create(
        Dialog(1, "", 100, 60, {"titlebar", "sysmenu", "minbutton", "dlgborder"}, {}), procedure);
    const Qt::WindowFlags flags = withButtons->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    // A title bar without a system menu: nothing to close it with.
    auto loading = HostDialog::Create(Dialog(2, "Loading...", 100, 60, {"titlebar", "dlgborder"}, {}), procedure);
    // Without "sysmenu" there is no close button, and systemMenu() is empty.
    EXPECT_FALSE(loading->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(loading->systemMenu().empty());

    // Without "titlebar" or "dlgborder" the window gets no frame at all.
    auto bare = HostDialog::Create(Dialog(3, "", 100, 60, {"clipsiblings", "savebits"}, {}), procedure);
    EXPECT_TRUE(bare->windowFlags().testFlag(Qt::FramelessWindowHint));
}

}  // namespace
}  // namespace widgets_test
