// What the dialog builder tells assistive technology: names from the labels the template
// puts beside or above controls, and group boxes that hold what is drawn inside them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <ostream>
#include <vector>

#include "widgets/control_id.h"
#include "support/labelled_by.h"
#include "support/qt_printers.h"
#include "support/row_name.h"
#include "widgets/dialog_fixtures.h"

namespace widgets_test {
namespace {

// Flag words given to every entry field in these cases, so the entries differ only in where they
// stand.
const std::vector<std::string> Field{"margin", "autoscroll", "tabstop"};

// The label whose buddy the widget is; null for none.
QLabel* BuddyLabelOf(const QWidget& dialog, const QWidget* widget) {
    // findChildren searches recursively, so this also finds labels that the builder moved into
    // group boxes. If two labels name the same widget, the first one found is returned.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() == widget) return label;
    }
    return nullptr;
}

// Control 11 and what stands before it in the template.
struct LabelCase {
    // Printed by PrintTo, so a failing parameter shows this phrase instead of the struct's bytes.
    const char* name;
    std::vector<host::ControlTemplate> controls;
    const char* labelText;  // the text the buddy label shows in Qt form; null for no buddy
    // Expected from accessibleName(). When a buddy exists, it is also expected from the accessible
    // interface. An empty string means the control got no name.
    const char* accessibleName;
};

void PrintTo(const LabelCase& each, std::ostream* out) { *out << each.name; }

class LabelRuleTest : public testing::TestWithParam<LabelCase> {};

// Each case places a static text and control 11 in template units, with y counted upward from the
// dialog's bottom. In the first case, "Name" spans x 10–50 on rows 50–58, and the entry starts at
// x 60 on the same rows, so the label stands beside the field. In the list case, the label's lower
// edge at 70 lies above the list's top at 30 + 38 = 68, and both share the left edge x 10.
TEST_P(LabelRuleTest, TheStaticTextJustBeforeAndBesideOrAboveNamesTheControl) {
    const LabelCase& each = GetParam();
    RecordingProcedure procedure;
    // One dialog of 200 by 100 units per case, so the cases cannot affect each other.
    auto dialog = HostDialog::Create(Dialog(1, "", 200, 100, SecondaryFrame, each.controls), procedure);
    QWidget* control = dialog->control(11);
    ASSERT_NE(control, nullptr);
    QLabel* label = BuddyLabelOf(*dialog, control);
    // The streamed text is built only when the expectation fails, that is, when a label was found
    // after all. It then shows which text wrongly labelled the control.
    if (!each.labelText) {
        EXPECT_EQ(label, nullptr) << label->text().toStdString();
    } else {
        ASSERT_NE(label, nullptr);
        // Qt form turns the template's "~" mnemonic into "&" and doubles a literal "&". For
        // example, "~Author:" becomes "&Author:" and "R&D" becomes "R&&D".
        EXPECT_EQ(label->text(), QString::fromUtf8(each.labelText));
        EXPECT_TRUE(testing_support::ReportedAsLabelledBy(*control, *label));
    }
    EXPECT_EQ(control->accessibleName(), QString::fromUtf8(each.accessibleName));
    // Only with a buddy is the interface's name compared as well, because the widget property
    // alone would not show what assistive technology reads.
    if (each.labelText) {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name),
                  QString::fromUtf8(each.accessibleName));
    }
}

// Rejected cases: the text at x 120 lies right of the entry's span 10–110, and the one at y 30–38
// lies below the entry's 50–58. The one on rows 80–88 starts left of the entry but neither shares
// its rows nor sits over it. In another case "Note" comes between the label and the field in
// template order. A button keeps its own text and gets no buddy.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LabelRuleTest,
    testing::Values(
        LabelCase{"a label on the left of an entry field",
                  {Control(-1, "STATIC", "Name", 10, 50, 40, 8), Control(11, "ENTRY", "", 60, 50, 100, 8, Field)},
                  "Name",
                  "Name"},
        LabelCase{"a label above a list box",
                  {Control(-1, "STATIC", "Files", 10, 70, 60, 8),
                   Control(11, "LISTBOX", "", 10, 30, 100, 38, {"single", "tabstop"})},
                  "Files",
                  "Files"},
        LabelCase{"a label beside the closed box at the top of a combo box's room",
                  {Control(-1, "STATIC", "Kind", 10, 70, 40, 8),
                   Control(11, "COMBOBOX", "", 60, 30, 100, 48, {"dropdownlist", "tabstop"})},
                  "Kind",
                  "Kind"},
        LabelCase{"the mnemonic and the colon left out of the name",
                  {Control(-1, "STATIC", "~Author:", 10, 50, 40, 8), Control(11, "ENTRY", "", 60, 50, 100, 8, Field)},
                  "&Author:",
                  "Author"},
        LabelCase{"an ampersand kept as it shows",
                  {Control(-1, "STATIC", "R&D", 10, 50, 40, 8), Control(11, "ENTRY", "", 60, 50, 100, 8, Field)},
                  "R&&D",
                  "R&D"},
        LabelCase{"a static text on the right labels nothing",
                  {Control(-1, "STATIC", "Name", 120, 50, 40, 8), Control(11, "ENTRY", "", 10, 50, 100, 8, Field)},
                  nullptr,
                  ""},
        LabelCase{"a static text below labels nothing",
                  {Control(-1, "STATIC", "Name", 10, 30, 40, 8), Control(11, "ENTRY", "", 10, 50, 100, 8, Field)},
                  nullptr,
                  ""},
        LabelCase{"a static text on another row further left labels nothing",
                  {Control(-1, "STATIC", "Name", 10, 80, 40, 8), Control(11, "ENTRY", "", 60, 50, 100, 8, Field)},
                  nullptr,
                  ""},
        LabelCase{"a label not just before the control labels nothing",
                  {Control(-1, "STATIC", "Name", 10, 50, 40, 8), Control(-1, "STATIC", "Note", 10, 10, 40, 8),
                   Control(11, "ENTRY", "", 60, 50, 100, 8, Field)},
                  nullptr,
                  ""},
        LabelCase{"an empty static text labels nothing",
                  {Control(-1, "STATIC", "", 10, 50, 40, 8), Control(11, "ENTRY", "", 60, 50, 100, 8, Field)},
                  nullptr,
                  ""},
        LabelCase{"a button is named by its own text alone",
                  {Control(-1, "STATIC", "Name", 10, 50, 40, 8),
                   Control(11, "PUSHBUTTON", "~Go", 60, 50, 40, 14, {"tabstop"})},
                  nullptr,
                  ""}),
    testing_support::ByRowName());

// Static text 5 gets an id here so that setItemText can reach it. The text is given in template
// syntax with a mnemonic, a literal ampersand and a colon.
TEST(DialogLabelTextTest, ANewLabelTextRenamesItsControlAndReadsBackAsTheHostText) {
    RecordingProcedure procedure;
    auto dialog = HostDialog::Create(
        Dialog(1, "", 200, 100, SecondaryFrame,
               {Control(5, "STATIC", "Name", 10, 50, 40, 8), Control(11, "ENTRY", "", 60, 50, 100, 8, Field)}),
        procedure);
    dialog->setItemText(5, "~Tools & pieces:");
    // The label shows the Qt form, itemText gives back the host text unchanged, and the buddied
    // field's name drops the mnemonic and colon but keeps the single ampersand.
    EXPECT_EQ(dialog->staticText(5)->text(), QString("&Tools && pieces:"));
    EXPECT_EQ(dialog->itemText(5), "~Tools & pieces:");
    EXPECT_EQ(dialog->entryField(11)->accessibleName(), QString("Tools & pieces"));
}

// A box holding a field with its label and a smaller box with two radio buttons, a
// second box with two more, and a field outside them all. No control between the four
// buttons starts a group.
std::vector<host::ControlTemplate> BoxedControls(const std::string& boxKind) {
    // Template order puts each box before what it holds. Outer spans x 5–195 and y 20–115. It
    // holds the label and field at y 95 and Inner at x 10–90, y 25–85. Field 12 at y 5 lies below
    // Outer's bottom edge at 20. Only button 21 carries "group", so box 30 and the box titled
    // "Other" alone separate 21–22 from 23–24.
    return {Control(-1, boxKind, "Outer", 5, 20, 190, 95),
            Control(-1, "STATIC", "Name", 10, 95, 40, 8),
            Control(11, "ENTRY", "", 60, 95, 100, 8, Field),
            Control(30, boxKind, "Inner", 10, 25, 80, 60),
            Control(21, "RADIOBUTTON", "~First", 15, 60, 60, 10, {"auto", "tabstop", "group"}),
            Control(22, "RADIOBUTTON", "~Second", 15, 45, 60, 10, {"auto", "tabstop"}),
            Control(-1, boxKind, "Other", 100, 25, 90, 60),
            Control(23, "RADIOBUTTON", "~Third", 105, 60, 60, 10, {"auto", "tabstop"}),
            Control(24, "RADIOBUTTON", "F~ourth", 105, 45, 60, 10, {"auto", "tabstop"}),
            Control(12, "ENTRY", "", 10, 5, 100, 8, Field)};
}

class DialogGroupBoxTest : public testing::Test {
protected:
    // The group box with that title; null for none.
    QGroupBox* box(const QString& title) const {
        // Returns the first box with that title; titles are unique in BoxedControls.
        for (QGroupBox* each : dialog->findChildren<QGroupBox*>()) {
            if (each->title() == title) return each;
        }
        return nullptr;
    }

    RecordingProcedure procedure;
    // Both dialogs report to the same procedure, so its events mix calls from both. Height 120
    // leaves room above Outer's top at 115.
    std::unique_ptr<HostDialog> dialog =
        HostDialog::Create(Dialog(1, "", 200, 120, SecondaryFrame, BoxedControls("GROUPBOX")), procedure);
    // The same controls with plain texts where the boxes were: where every control shows.
    std::unique_ptr<HostDialog> flat =
        HostDialog::Create(Dialog(1, "", 200, 120, SecondaryFrame, BoxedControls("STATIC")), procedure);
};

TEST_F(DialogGroupBoxTest, ControlsInsideABoxBecomeItsChildrenWhereTheyShowed) {
    QGroupBox* outer = box("Outer");
    QGroupBox* inner = box("Inner");
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(dialog->control(11)->parentWidget(), outer);
    EXPECT_EQ(inner->parentWidget(), outer);
    EXPECT_EQ(dialog->control(21)->parentWidget(), inner);
    EXPECT_EQ(dialog->control(23)->parentWidget(), box("Other"));
    // Field 12 at y 5 lies below Outer's bottom edge at y 20, so it must stay outside every box.
    EXPECT_FALSE(outer->isAncestorOf(dialog->control(12)));
    // The label "Name" at y 95 lies inside Outer as well, and this requires that it moves with its
    // field rather than stays on the client area.
    EXPECT_EQ(BuddyLabelOf(*dialog, dialog->control(11))->parentWidget(), outer) << "the label goes with its field";

    // Each control must keep, relative to its window, the rectangle the flat dialog gives it, and
    // keep the dialog's font. Nesting into one or two boxes may then change neither where a
    // control shows nor how its text looks.
    for (int id : {11, 12, 21, 22, 23, 24}) {
        SCOPED_TRACE(id);
        QWidget* boxed = dialog->control(id);
        QWidget* plain = flat->control(id);
        // mapTo adds up the offsets of every box between the control and the dialog, so both sides
        // are in window coordinates.
        EXPECT_EQ(QRect(boxed->mapTo(dialog.get(), QPoint(0, 0)), boxed->size()),
                  QRect(plain->mapTo(flat.get(), QPoint(0, 0)), plain->size()));
        EXPECT_EQ(boxed->font(), dialog->font());
    }
}

// A box inside another is read under its own title, also once the title changed.
TEST_F(DialogGroupBoxTest, TheBoxIsTheGroupThatAssistiveTechnologyReadsTheControlsIn) {
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(box("Inner"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->text(QAccessible::Name), QString("Inner"));
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(dialog->control(22));
    ASSERT_NE(button, nullptr);
    // The button's accessible parent is the box's interface itself, not the dialog's, so a screen
    // reader announces the button within the group.
    EXPECT_EQ(button->parent(), group);
    EXPECT_GE(group->indexOfChild(button), 0);

    // Box 30 is renamed through its template id. The accessible name follows the new title without
    // the mnemonic marker.
    dialog->setItemText(30, "~Kinds");
    EXPECT_EQ(group->text(QAccessible::Name), QString("Kinds"));
}

TEST_F(DialogGroupBoxTest, RadioButtonsOfOneBoxExcludeEachOtherAndNoneInAnotherBox) {
    // Only 21 has "group", yet 23 and 24 form a separate group, so a box boundary alone splits
    // radio buttons.
    QButtonGroup* first = dialog->radioButton(21)->group();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dialog->radioButton(22)->group(), first);
    EXPECT_EQ(dialog->radioButton(23)->group(), dialog->radioButton(24)->group());
    EXPECT_NE(dialog->radioButton(23)->group(), first);

    dialog->setChecked(21, true);
    // Checking 23 must leave 21 checked, because exclusion works only within one QButtonGroup.
    dialog->setChecked(23, true);
    EXPECT_TRUE(dialog->isChecked(21)) << "a button in another box leaves this one checked";
    // A click on 22 unchecks 21 in the same group and leaves 23 in the other box as it was.
    dialog->radioButton(22)->click();
    EXPECT_FALSE(dialog->isChecked(21));
    EXPECT_TRUE(dialog->isChecked(23));
}

TEST_F(DialogGroupBoxTest, TheFocusChainKeepsTheTemplateOrderAndIdsFindTheControls) {
    std::vector<int> order;
    QWidget* start = dialog->control(11)->window();
    // The walk goes once round the window's focus chain and stops on returning to the start.
    // Entries whose id is -1, such as labels and boxes, are skipped, and so are entries that
    // cannot take focus.
    for (QWidget* each = start->nextInFocusChain(); each != start; each = each->nextInFocusChain()) {
        const int id = widgets::ControlId(each);
        if (id != -1 && each->focusPolicy() != Qt::NoFocus) order.push_back(id);
    }
    // The expected order is the template order of the focusable controls, so moving controls into
    // boxes must not reorder the chain.
    EXPECT_EQ(order, (std::vector<int>{11, 21, 22, 23, 24, 12}));

    // For an entry field, setItemText sets the shown text, and itemText reads the same string
    // back.
    dialog->setItemText(11, "typed");
    EXPECT_EQ(dialog->entryField(11)->text(), QString("typed"));
    EXPECT_EQ(dialog->itemText(11), "typed");
}

}  // namespace
}  // namespace widgets_test
