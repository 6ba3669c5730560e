// Help in the main window with the program's own help file: F1 on a page's control or on
// a highlighted menu item, the three help commands, and help in the product information.
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHelpIndexWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "widgets/help_instance.h"
#include "widgets/help_window.h"
#include "widgets/host_dialog.h"
#include "widgets/notebook.h"
#include "resources/resource_ids.h"
#include "shell/startup.h"
#include "state/process_state.h"
#include "shell_test_support.h"
#include "support/message_box_relay.h"
#include "support/message_recorder.h"
#include "support/modal_watcher.h"
#include "support/qt_printers.h"
#include "support/real_message_boxes.h"
#include "support/row_name.h"
#include "support/temp_dir.h"
#include "support/test_profile.h"
#include "support/widget_input.h"

// Declared in QUrl's own (global) namespace so gtest finds it by argument-dependent lookup and
// prints failing URLs as readable text.
inline void PrintTo(const QUrl& url, std::ostream* out) { *out << url.toString().toStdString(); }

namespace {

using widgets::HostDialog;

// A help instance from the staged program's help file is created before the window, so the window
// is associated with it when it is made.
class MainWindowHelpTest : public testing::Test {
protected:
    void SetUp() override {
        // Starts each test with no profile saved by an earlier one.
        testing_support::ClearProfile();
        state.HelpInstance = CreateHelpInstance(state.InstallDirectory, collection.str());
        ASSERT_NE(state.HelpInstance, nullptr) << "no help file beside the staged program";
        // CreateMainWindow gives the window as start-up builds it, with its menu bar.
        window = CreateMainWindow(procedure);
        ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    }

    void TearDown() override {
        // The window goes first so it leaves the help instance while the instance still exists.
        window.reset();
        state.HelpInstance.reset();
    }

    // Gives an empty URL when the help window was never made or is hidden. A test that expects a
    // page then fails instead of reading a stale page.
    QUrl shownPage() const {
        widgets::HelpWindow* help = state.HelpInstance->window();
        return help && help->isVisible() ? help->browser()->source() : QUrl();
    }
    // Tests check the panel URL is non-empty before comparing, since two empty URLs would also be
    // equal.
    QUrl panel(int number) const { return state.HelpInstance->urlForPanel(number); }

    // Matches the control id the window stores on each menu action; findChildren searches the
    // whole menu bar, submenus included. Gives nullptr when no action carries the id.
    QAction* menuItem(int id) const {
        for (QAction* each : window->menuBar()->findChildren<QAction*>())
            if (each->property("quorvelControlId").toInt() == id) return each;
        return nullptr;
    }

    testing_support::TempDir collection;
    // Help on a page of the help window, with the keyboard in it.
    widgets::HelpWindow* showHelp(int command) {
        window->sendCommand(command);
        widgets::HelpWindow* help = state.HelpInstance->window();
        if (!help || !testing_support::ShowAndActivate(*help)) return nullptr;
        return help;
    }

    testing_support::MessageRecorder messages;
    testing_support::RealMessageBoxes realBoxes;
    // What the window shows its boxes through: the recorder, unless a test wants them real.
    testing_support::MessageBoxRelay boxes{messages};
    ProcessState state{QUORVEL_STAGE_DIR};
    MainWindowProcedure procedure{state, boxes};
    // Declared last, so it is destroyed before the procedure and state it uses.
    std::unique_ptr<HostDialog> window;
};

TEST_F(MainWindowHelpTest, MainWindowIsAssociatedUntilItCloses) {
    // Association shows both in the instance and as the window's help handler.
    EXPECT_TRUE(state.HelpInstance->isAssociated(*window));
    EXPECT_EQ(window->helpHandler(), state.HelpInstance.get());
    // Closing alone ends both sides of the association.
    window->close();
    EXPECT_FALSE(state.HelpInstance->isAssociated(*window));
    EXPECT_EQ(window->helpHandler(), nullptr);
}

// One row per control: the page it sits on, the control's id and the help panel F1 must show; name
// labels the row.
struct ControlHelp {
    const char* name;
    int pageIndex;
    int controlId;
    int panel;
};

// Prints the numbers that pick the row, so a failure message names the control and page without
// the label.
void PrintTo(const ControlHelp& each, std::ostream* out) {
    *out << "control " << each.controlId << " of page " << each.pageIndex << ", panel " << each.panel;
}

class PageControlHelpTest : public MainWindowHelpTest, public testing::WithParamInterface<ControlHelp> {};

// The pages are dialogs of their own inside the window; their controls are found in the
// main window's row of the help table.
TEST_P(PageControlHelpTest, F1ShowsTheFocusedControlsPanel) {
    // Each row turns to its page, focuses the control and presses F1 there.
    const ControlHelp& each = GetParam();
    widgets::Notebook* notebook = procedure.notebook();
    // at() throws on an index past the last page rather than reading beyond it.
    const int pageId = notebook->pageIds().at(static_cast<std::size_t>(each.pageIndex));
    notebook->turnToPage(pageId);
    auto* page = qobject_cast<HostDialog*>(notebook->pageWindow(pageId));
    ASSERT_NE(page, nullptr);
    QWidget* control = page->control(each.controlId);
    ASSERT_NE(control, nullptr);
    // F1 goes to the focused widget, so the control must hold the focus first.
    ASSERT_TRUE(testing_support::FocusOn(*control));
    QTest::keyClick(control, Qt::Key_F1);
    // An empty panel URL here would make the next comparison pass when no page was shown.
    ASSERT_FALSE(panel(each.panel).isEmpty());
    EXPECT_EQ(shownPage(), panel(each.panel));
}

// Controls from all three pages, to cover each page's part of the help table.
INSTANTIATE_TEST_SUITE_P(Pages, PageControlHelpTest,
                         testing::Values(ControlHelp{"the template list", 0, 301, 10300},
                                         ControlHelp{"the class name", 1, 401, 10301},
                                         ControlHelp{"the display name", 1, 406, 10305},
                                         ControlHelp{"the author", 2, 501, 10310},
                                         ControlHelp{"the second compiler", 2, 505, 10314},
                                         ControlHelp{"the output directory", 2, 509, 10318}),
                         testing_support::ByRowName());

TEST_F(MainWindowHelpTest, F1ShowsTheHighlightedMenuItemsPanel) {
    // The Part menu and its Generate item, found by their control ids.
    QAction* part = menuItem(51);
    QAction* generate = menuItem(55);
    ASSERT_TRUE(part && generate);
    window->menuBar()->setActiveAction(part);
    // The popup shows through events, so the test waits for it before highlighting an item inside
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return part->menu()->isVisible(); }));
    part->menu()->setActiveAction(generate);
    // F1 goes to the open menu, with Generate highlighted.
    QTest::keyClick(part->menu(), Qt::Key_F1);
    EXPECT_EQ(shownPage(), panel(10201));
    EXPECT_FALSE(part->menu()->isVisible()) << "asking for help closes the menu";
    // Any run of Generate would have left a box, error or success, in the recorder.
    EXPECT_TRUE(messages.boxes.empty()) << "help on Generate does not generate";
}

TEST_F(MainWindowHelpTest, HelpCommandsShowTheirPages) {
    window->sendCommand(CommandId::GeneralHelp);
    // General help shows the window's overview panel.
    EXPECT_EQ(shownPage(), panel(10100));
    // Kept to show that Using Help later replaces this page.
    const QString generalHelp = state.HelpInstance->window()->browser()->toPlainText();

    window->sendCommand(CommandId::HelpIndex);
    ASSERT_NE(state.HelpInstance->window()->index(), nullptr);
    // The index command shows the help window's index pane.
    EXPECT_TRUE(state.HelpInstance->window()->index()->isVisible());

    window->sendCommand(CommandId::UsingHelp);
    EXPECT_TRUE(state.HelpInstance->window()->isVisible());
    const QString usingHelp = state.HelpInstance->window()->browser()->toPlainText();
    // Non-empty, so the next inequality compares real text.
    EXPECT_FALSE(usingHelp.isEmpty());
    EXPECT_NE(usingHelp, generalHelp) << "the general help is still shown";
}

TEST_F(MainWindowHelpTest, ProductInformationHasHelpOfItsOwn) {
    QUrl shownForClose;
    // Waits up to ten seconds for the product information dialog; any other modal is left alone.
    testing_support::ModalWatcher watcher(
        [&](QWidget& modal) {
            auto* dialog = qobject_cast<HostDialog*>(&modal);
            if (!dialog || dialog->id() != ResourceId::ProductInfoDialog) return false;
            QPushButton* close = dialog->pushButton(1);
            // Returning false lets the watcher try again once the dialog is active and its Close
            // button holds the focus.
            if (!testing_support::ShowAndActivate(*dialog) || !testing_support::FocusOn(*close)) return false;
            QTest::keyClick(close, Qt::Key_F1);
            // Read while the dialog is still up, before Close dismisses it.
            shownForClose = shownPage();
            close->click();
            return true;
        },
        std::chrono::seconds(10));
    // The dialog runs inside this command, so by its return the watcher has read the page F1
    // showed.
    window->sendCommand(CommandId::ProductInfo);
    EXPECT_FALSE(watcher.timedOut());
    ASSERT_FALSE(panel(10320).isEmpty());
    EXPECT_EQ(shownForClose, panel(10320));
}

// The keys that close the help window, from the page and from the index.
struct ClosingKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool fromIndex;
};

// Only the label is printed; it names the key and the place.
void PrintTo(const ClosingKey& row, std::ostream* out) { *out << row.name; }

class HelpWindowClosingTest : public MainWindowHelpTest, public testing::WithParamInterface<ClosingKey> {};

TEST_P(HelpWindowClosingTest, KeyClosesTheHelpWindowAndLeavesTheMainWindow) {
    const ClosingKey& row = GetParam();
    // The index command opens the window with the index showing; general help opens it on the
    // page.
    widgets::HelpWindow* help = showHelp(row.fromIndex ? CommandId::HelpIndex : CommandId::GeneralHelp);
    ASSERT_NE(help, nullptr);
    // The cast gives the two branches a common type.
    QWidget* from = row.fromIndex ? static_cast<QWidget*>(help->index()) : help->browser();
    ASSERT_TRUE(testing_support::FocusOn(*from));
    QTest::keyClick(from, row.key, row.modifiers);
    EXPECT_FALSE(help->isVisible());
    // Closing the help window leaves the main window shown.
    EXPECT_TRUE(window->isVisible());
    // Shown again, it comes back as before.
    EXPECT_NE(showHelp(CommandId::GeneralHelp), nullptr);
}

// Escape and Ctrl+W from each of the two places.
INSTANTIATE_TEST_SUITE_P(Keys, HelpWindowClosingTest,
                         testing::Values(ClosingKey{"Escape in the page", Qt::Key_Escape, Qt::NoModifier, false},
                                         ClosingKey{"Ctrl+W in the page", Qt::Key_W, Qt::ControlModifier, false},
                                         ClosingKey{"Escape in the index", Qt::Key_Escape, Qt::NoModifier, true},
                                         ClosingKey{"Ctrl+W in the index", Qt::Key_W, Qt::ControlModifier, true}),
                         testing_support::ByRowName());

TEST_F(MainWindowHelpTest, HelpIndexPutsTheKeyboardInTheIndexEveryTime) {
    // A second pass makes sure the index takes the keyboard again each time, not just once.
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        widgets::HelpWindow* help = showHelp(CommandId::HelpIndex);
        ASSERT_NE(help, nullptr);
        ASSERT_NE(help->index(), nullptr);
        // Focus arrives through events, so the test waits; on failure the message names the class
        // of the widget that has it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == help->index(); }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
        // The keyboard elsewhere, in the page, before the index is asked for again.
        ASSERT_TRUE(testing_support::FocusOn(*help->browser()));
        ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    }
}

TEST_F(MainWindowHelpTest, LinksAreReachedWithTabAndFollowedWithEnter) {
    widgets::HelpWindow* help = showHelp(CommandId::GeneralHelp);
    ASSERT_NE(help, nullptr);
    const QUrl overview = shownPage();
    // The Tab counts below depend on starting from the overview page.
    ASSERT_TRUE(overview.fileName() == "main-window.html") << overview.toString().toStdString();
    widgets::HelpBrowser* browser = help->browser();
    ASSERT_TRUE(testing_support::FocusOn(*browser));

    // The overview's first links are the pages' own help, in the table of pages.
    QTest::keyClick(browser, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), browser) << "Tab stays in the page while it has links";
    EXPECT_TRUE(browser->textCursor().hasSelection()) << "the link has the keyboard";
    // Tab to the second link and Shift+Tab back to the first, so Return follows the first link,
    // the Template page's help.
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(browser, Qt::Key_Return);
    EXPECT_EQ(shownPage().fileName(), QString("template-page.html"));
}

TEST_F(MainWindowHelpTest, HelpWindowIsAFrameNamedAsTitledWhosePageReadsAsText) {
    widgets::HelpWindow* help = showHelp(CommandId::GeneralHelp);
    ASSERT_NE(help, nullptr);
    // The frame's accessible role and name come from the help window itself.
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(help);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), QString("Quorvel Help"));

    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(help->browser());
    ASSERT_NE(page, nullptr);
    QAccessibleTextInterface* text = page->textInterface();
    ASSERT_NE(text, nullptr) << "the page is read as text";
    // Reading from 0 to characterCount covers the whole page text.
    EXPECT_TRUE(text->text(0, text->characterCount()).contains("Quorvel writes the source files"));
    // The page is read-only and not editable, so a reader treats it as text, not as a field.
    EXPECT_TRUE(page->state().readOnly);
    EXPECT_FALSE(page->state().editable);
}

// F1 in an error box of Generate brings the help on its message beside the box, which
// stays until it is dismissed.
struct MessageHelp {
    // The symbols that make Generate fail at one check, and the anchor of that message's help in
    // messages.html.
    const char* name;
    std::vector<std::pair<const char*, const char*>> symbols;
    const char* anchor;
};

void PrintTo(const MessageHelp& row, std::ostream* out) { *out << row.name; }

class MessageHelpTest : public MainWindowHelpTest, public testing::WithParamInterface<MessageHelp> {};

TEST_P(MessageHelpTest, F1InTheErrorBoxShowsTheHelpOnItsMessage) {
    const MessageHelp& row = GetParam();
    // Each row sets just the entries that lead Generate to its check and fail there.
    for (const auto& [name, value] : row.symbols)
        state.AppSymbolTable->addSymbol(state.AppEnvironment.get(), name, value);
    // Start-up hands the boxes the help instance in this way.
    realBoxes.setHelp([help = state.HelpInstance.get()](const std::string& keyword) { help->showPage(keyword); });
    // The boxes go to real widgets here, since F1 must reach an actual box.
    boxes.relayTo(realBoxes);

    QUrl shown;
    bool boxStayed = false;
    testing_support::ModalWatcher watcher([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        // Keys reach a box only once it is the active window.
        if (!box || !box->isVisible() || !box->isActiveWindow()) return false;
        QTest::keyClick(box, Qt::Key_F1);
        shown = shownPage();
        boxStayed = box->isVisible();
        // Ok ends the box and with it the Generate command.
        box->button(QMessageBox::Ok)->click();
        return true;
    });
    window->sendCommand(CommandId::Generate);
    // Exactly one box is handled, the error box, so Generate stopped at its first refusal.
    ASSERT_EQ(watcher.handled(), 1);
    EXPECT_TRUE(boxStayed);
    // The page is the messages help, and the fragment names the anchor for this message.
    EXPECT_EQ(shown.fileName(), QString("messages.html"));
    EXPECT_EQ(shown.fragment(), QString(row.anchor));
}

// Rows for a Part page entry, a Kind entry and the Settings output path, with the drive letter
// given naming no drive present.
INSTANTIATE_TEST_SUITE_P(
    Messages, MessageHelpTest,
    testing::Values(MessageHelp{"class name missing", {{"partname", ""}}, "class-name-required"},
                    MessageHelp{"kind missing",
                                {{"partname", "MyPart"}, {"filename", "mypart"}, {"category", "Utility"}},
                                "kind-required"},
                    MessageHelp{"drive not present",
                                {{"partname", "MyPart"},
                                 {"filename", "mypart"},
                                 {"category", "Utility"},
                                 {"kind", "Tool"},
                                 {"displayname", "My"},
                                 {"outputpath", "q:\\odparts"}},
                                "drive-not-valid"}),
    testing_support::ByRowName());

}  // namespace
