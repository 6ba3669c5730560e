/*
 * Checks the add and remove template dialogs (1300 and 1400), opened over the fixture's window,
 * which holds template page 300 with three catalogue entries and the second one chosen. Each
 * action button only reports "Function not yet available" through the given message sink. Cancel,
 * Escape and the title bar close both dialogs with result 0. Afterwards the catalogue, the page's
 * choice and the symbols must all be unchanged. Further tests cover centring over the owner, code
 * page 437 text in the remove list, modal runs with real message boxes, and wiring to a help
 * instance.
 */
#include "pages/add_template_dialog.h"
#include "pages/remove_template_dialog.h"
#include "pages/template_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "host/window_model/centre_over_owner.h"
#include "host/resource_format/help_panels.h"
#include "widgets/help_instance.h"
#include "widgets/help_window.h"
#include "widgets/screen_coordinates.h"
#include "pages/page_fixture.h"
#include "support/message_recorder.h"
#include "support/modal_watcher.h"
#include "support/qt_printers.h"
#include "support/real_message_boxes.h"
#include "support/temp_dir.h"

namespace pages_test {
namespace {

using testing_support::MessageRecorder;
using testing_support::ShowAndActivate;

// The main window's stand-in holds the template page, whose choice the dialogs must leave alone.
class TemplateDialogsTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        addTemplate("Simple part", "ODPart", "odpart", "A part that draws itself.");
        addTemplate("Container part", "ODContainer", "odcont", "A part that embeds others.");
        addTemplate("Menu part", "ODMenuPart", "odmenu", "A part with a menu of its own.");
        // Widened before the page is created, so the page and the centring test work in the larger
        // window.
        window->resize(1000, 500);
        pageDialog = CreatePage(300, page);
        ASSERT_NE(pageDialog, nullptr);
        // Choosing entry 1 stores its parent name ("ODContainer"), and clearing the stores
        // afterwards lets expectNothingChanged require that no dialog stores anything.
        pageDialog->selectItem(TemplatePage::TemplateList, 1);
        symbols->stores.clear();
    }

    std::unique_ptr<HostDialog> open(int dialogId, widgets::DialogProcedure& procedure) {
        // A top-level dialog owned by the window, not a child page; the returned pointer destroys
        // it at the end of the test.
        auto dialog = HostDialog::Create(*ExecutableResources().dialog(dialogId), procedure, window.get());
        EXPECT_TRUE(ShowAndActivate(*dialog));
        return dialog;
    }

    // Neither dialog changes the catalogue, the page's choice or any symbol.
    void expectNothingChanged() {
        // The page's state is checked along with the dialog's: selection index 1, the parent name
        // stored at setup, and the second template's text still shown.
        EXPECT_EQ(state->TemplateCatalogue.count(), 3);
        EXPECT_EQ(state->SelectedTemplateIndex, 1);
        EXPECT_EQ(pageDialog->selectedItem(TemplatePage::TemplateList), 1);
        EXPECT_TRUE(symbols->stores.empty());
        EXPECT_EQ(value("parentname"), "ODContainer");
        EXPECT_EQ(pageDialog->itemText(TemplatePage::TemplateText), "A part that embeds others.");
    }

    // Exactly one box must have been asked for: the fixed text, an empty title, the information
    // style, and the dialog itself as owner.
    void expectNotYetAvailableBox(const MessageRecorder& recorder, const HostDialog& owner) {
        ASSERT_EQ(recorder.boxes.size(), 1u);
        const host::MessageBoxRequest& box = recorder.boxes.front();
        EXPECT_EQ(box.text, "Function not yet available");
        EXPECT_EQ(box.title, "");
        EXPECT_EQ(box.style, (host::MessageBoxStyle{host::MessageIcon::Information, false}));
        EXPECT_EQ(box.owner, static_cast<const QWidget*>(&owner));
    }

    TemplatePage page{*state};
    HostDialog* pageDialog = nullptr;
    // For the dialogs whose boxes a test does not look at.
    MessageRecorder unseen;
};

TEST_F(TemplateDialogsTest, AddSaysNotYetAvailableAndStaysOpenUntilClosed) {
    MessageRecorder recorder;
    AddTemplateDialog procedure(*state, recorder);
    auto dialog = open(1300, procedure);
    QTest::keyClicks(dialog->entryField(AddTemplateDialog::TemplateFileField), "new.dat");
    QTest::mouseClick(dialog->pushButton(AddTemplateDialog::AddButton), Qt::LeftButton);
    expectNotYetAvailableBox(recorder, *dialog);
    EXPECT_TRUE(dialog->isVisible());

    // Commands other than Close are swallowed.
    dialog->sendCommand(widgets::CommandOk);
    // An id the dialog has no meaning for is swallowed as well, and the dialog stays open.
    dialog->sendCommand(4711);
    EXPECT_TRUE(dialog->isVisible());

    // Only Cancel closes, and it gives result 0.
    QTest::mouseClick(dialog->pushButton(widgets::CommandCancel), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
    expectNothingChanged();
}

// Both ways of dismissing give 0: Escape on the add dialog and close() on the remove dialog.
TEST_F(TemplateDialogsTest, EscapeAndTheTitleBarCloseBothDismissWithZero) {
    AddTemplateDialog add(*state, unseen);
    auto addDialog = open(1300, add);
    QTest::keyClick(addDialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(addDialog->isVisible());
    EXPECT_EQ(addDialog->result(), 0);

    RemoveTemplateDialog remove(*state, unseen);
    auto removeDialog = open(1400, remove);
    removeDialog->close();
    EXPECT_FALSE(removeDialog->isVisible());
    EXPECT_EQ(removeDialog->result(), 0);
}

TEST_F(TemplateDialogsTest, BothAreCentredOverTheirOwner) {
    AddTemplateDialog add(*state, unseen);
    RemoveTemplateDialog remove(*state, unseen);
    // Runs the same checks for each dialog, with SCOPED_TRACE naming which one failed.
    for (auto& [id, procedure] : {std::pair<int, widgets::DialogProcedure*>{1300, &add}, {1400, &remove}}) {
        SCOPED_TRACE(id);
        auto dialog = HostDialog::Create(*ExecutableResources().dialog(id), *procedure, window.get());
        EXPECT_EQ(dialog->owner(), window.get());
        const host::WindowRect owner = widgets::HostWindowRect(*window);
        // Centred by its size with the frame, once it is on the screen. The arithmetic has its
        // own literal cases (centre_over_owner_test); this checks the wiring.
        ASSERT_TRUE(ShowAndActivate(*dialog));
        // Polls, because the frame is known only once the window system has placed the dialog; the
        // frame's left and bottom must equal CentredOverOwner for that frame, the owner's rect and
        // the desktop size.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const host::WindowRect frame = widgets::HostWindowRect(*dialog);
            return host::WindowPosition{frame.left, frame.bottom} ==
                   host::CentredOverOwner(frame, owner, widgets::DesktopSize());
        }));
        const host::WindowRect frame = widgets::HostWindowRect(*dialog);
        // If the frame were no bigger than the client area, centring by frame and by client size
        // would give the same place, and the check above could not tell them apart.
        EXPECT_GT(frame.width, dialog->width()) << "a frame, or the test could not tell";
        EXPECT_GT(frame.height, dialog->height());
    }
}

// The list shows every description in catalogue order and starts at entry 0, not the page's
// choice. The static text and the list's accessible description follow each click on an entry.
TEST_F(TemplateDialogsTest, RemoveListsTheCatalogueAndShowsOnlyTheSelectedText) {
    MessageRecorder recorder;
    RemoveTemplateDialog procedure(*state, recorder);
    auto dialog = open(1400, procedure);
    QListWidget* list = dialog->listBox(RemoveTemplateDialog::TemplateList);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "Simple part");
    EXPECT_EQ(list->item(2)->text(), "Menu part");
    EXPECT_EQ(dialog->selectedItem(RemoveTemplateDialog::TemplateList), 0) << "not the page's choice";
    EXPECT_EQ(dialog->itemText(RemoveTemplateDialog::TemplateText), "A part that draws itself.");
    EXPECT_EQ(list->accessibleDescription(), "A part that draws itself.") << "a screen reader reads it with the list";

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(dialog->itemText(RemoveTemplateDialog::TemplateText), "A part with a menu of its own.");
    EXPECT_EQ(list->accessibleDescription(), "A part with a menu of its own.");

    // Remove only shows the box; the list still holds three entries and the dialog stays open.
    QTest::mouseClick(dialog->pushButton(RemoveTemplateDialog::RemoveButton), Qt::LeftButton);
    expectNotYetAvailableBox(recorder, *dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(list->count(), 3);

    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), 0);
    expectNothingChanged();
}

TEST_F(TemplateDialogsTest, RemoveShowsCodePage437TextAsSuch) {
    state->TemplateCatalogue.clear();
    // The single template's description and text are code page 437 bytes; the list item and the
    // static text must show them as the Unicode strings spelled below in UTF-8.
    addTemplate("Gr\x94\xE1" "e", "P", "p", "f\x81r Tabellen \xF1 Zeilen");  // "Größe", "für ... ± ..."
    RemoveTemplateDialog procedure(*state, unseen);
    auto dialog = open(1400, procedure);
    QListWidget* list = dialog->listBox(RemoveTemplateDialog::TemplateList);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("Gr\xC3\xB6\xC3\x9F" "e"));
    EXPECT_EQ(dialog->staticText(RemoveTemplateDialog::TemplateText)->text(),
              QString::fromUtf8("f\xC3\xBCr Tabellen \xC2\xB1 Zeilen"));
}

// An empty catalogue gives no list items and an empty text, and nothing is stored even with no
// entry to select.
TEST_F(TemplateDialogsTest, RemoveWithAnEmptyCatalogueShowsAnEmptyList) {
    state->TemplateCatalogue.clear();
    RemoveTemplateDialog procedure(*state, unseen);
    auto dialog = open(1400, procedure);
    EXPECT_EQ(dialog->itemCount(RemoveTemplateDialog::TemplateList), 0);
    EXPECT_EQ(dialog->itemText(RemoveTemplateDialog::TemplateText), "");
    EXPECT_TRUE(symbols->stores.empty());
}

// The way the main window runs them: modally, with real message boxes.
TEST_F(TemplateDialogsTest, RunModallyTheBoxBelongsToTheDialogAndTheCodeIsZero) {
    // RealMessageBoxes puts up real modal boxes, and the dismisser records and closes each one so
    // the run does not block.
    testing_support::RealMessageBoxes realBoxes;
    testing_support::ModalBoxDismisser boxes;
    for (int id : {1300, 1400}) {
        AddTemplateDialog add(*state, realBoxes);
        RemoveTemplateDialog remove(*state, realBoxes);
        // The cast gives both branches of the conditional one type, the common procedure base.
        widgets::DialogProcedure& procedure = id == 1300 ? static_cast<widgets::DialogProcedure&>(add) : remove;
        const int action = id == 1300 ? AddTemplateDialog::AddButton : RemoveTemplateDialog::RemoveButton;
        // The watcher acts only on the HostDialog with this id and returns false for any other
        // modal, such as the message box, leaving that to the dismisser.
        testing_support::ModalWatcher driver([&](QWidget& modal) {
            auto* dialog = qobject_cast<HostDialog*>(&modal);
            if (!dialog || dialog->id() != id) return false;
            dialog->pushButton(action)->click();  // returns once the box is dismissed
            dialog->pushButton(widgets::CommandCancel)->click();
            return true;
        });
        // Run returns the dialog's result, 0 after Cancel; the watcher must have handled the
        // dialog exactly once and must not have timed out.
        EXPECT_EQ(HostDialog::Run(*ExecutableResources().dialog(id), procedure, window.get()), 0) << id;
        EXPECT_EQ(driver.handled(), 1) << id;
        EXPECT_FALSE(driver.timedOut()) << id;
    }

    // Two boxes in all, one per dialog, each with a single button and a parent.
    ASSERT_EQ(boxes.boxes().size(), 2u);
    for (const testing_support::ModalBoxRecord& box : boxes.boxes()) {
        EXPECT_EQ(box.text, "Function not yet available");
        EXPECT_EQ(box.title, "");
        EXPECT_EQ(box.icon, QMessageBox::Information);
        EXPECT_EQ(box.buttonCount, 1);
        EXPECT_TRUE(box.hasParent) << "owned by the dialog";
    }
    expectNothingChanged();
}

// Needs the staged help file, panels read from resource 10000, and a temporary collection
// directory. The instance is set on the state before any dialog is opened.
class TemplateDialogsHelpTest : public TemplateDialogsTest {
protected:
    void SetUp() override {
        TemplateDialogsTest::SetUp();
        const std::string helpFile = std::string(QUORVEL_STAGE_DIR) + "/QUORVEL.HLP";
        ASSERT_TRUE(std::filesystem::exists(helpFile)) << helpFile;
        std::optional<host::HelpPanels> panels = host::HelpPanels::FromModule(ExecutableResources(), 10000);
        ASSERT_TRUE(panels.has_value());
        help = widgets::HelpInstance::Create(*panels, "Quorvel Help", helpFile, collection.str());
        ASSERT_NE(help, nullptr);
        state->HelpInstance = help;
    }

    void TearDown() override {
        // The help instance is released before the base TearDown destroys the window.
        help.reset();
        TemplateDialogsTest::TearDown();
    }

    // Yields the file name of the page the help browser shows, or an empty string while no help
    // window exists.
    QString shownPage() const {
        return help->window() ? help->window()->browser()->source().fileName() : QString();
    }

    testing_support::TempDir collection;
    std::shared_ptr<widgets::HelpInstance> help;
};

// Button 3 on the add dialog and F1 in the remove dialog's focused list each open the dialog's own
// page; the remove dialog must then be associated with the help instance.
TEST_F(TemplateDialogsHelpTest, HelpButtonAndF1ShowTheDialogsOwnPage) {
    AddTemplateDialog add(*state, unseen);
    auto addDialog = open(1300, add);
    QTest::mouseClick(addDialog->pushButton(3), Qt::LeftButton);
    EXPECT_EQ(shownPage(), "add-template.html");

    RemoveTemplateDialog remove(*state, unseen);
    auto removeDialog = open(1400, remove);
    ASSERT_TRUE(testing_support::FocusOn(*removeDialog->listBox(RemoveTemplateDialog::TemplateList)));
    QTest::keyClick(removeDialog->listBox(RemoveTemplateDialog::TemplateList), Qt::Key_F1);
    EXPECT_EQ(shownPage(), "remove-template.html");
    EXPECT_TRUE(help->isAssociated(*removeDialog));
}

// With no help instance the dialog has no help handler. Button 3 then neither closes the dialog
// nor shows any top-level help window.
TEST_F(TemplateDialogsTest, WithoutAHelpInstanceTheHelpButtonDoesNothing) {
    ASSERT_EQ(state->HelpInstance, nullptr);
    AddTemplateDialog procedure(*state, unseen);
    auto dialog = open(1300, procedure);
    EXPECT_EQ(dialog->helpHandler(), nullptr);
    QTest::mouseClick(dialog->pushButton(3), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    for (QWidget* shown : QApplication::topLevelWidgets())
        EXPECT_FALSE(dynamic_cast<widgets::HelpWindow*>(shown) && shown->isVisible()) << "no help window";
}

}  // namespace
}  // namespace pages_test
