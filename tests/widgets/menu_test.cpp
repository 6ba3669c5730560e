/*
 * Tests menu bars built from host menu templates on a host dialog. The tests check how mnemonics
 * and attributes turn into Qt actions, and that choosing an item sends its id as a command. They
 * also check where the bar goes, how it affects focus and which item help is about. ActionWithId
 * finds an action by its control id anywhere under a window. MenuAndNotebookTest adds a notebook
 * whose tab letters clash with the menu's, to check which of the two gets an Alt key.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

#include "widgets/control_id.h"
#include "widgets/help_request_handler.h"
#include "widgets/notebook.h"
#include "widgets/screen_coordinates.h"
#include "widgets/dialog_fixtures.h"
#include "support/qt_printers.h"
#include "support/widget_input.h"

namespace widgets_test {
namespace {

using host::MenuItem;

// Builds a plain item. A "~" in the text marks the mnemonic letter, which turns into Qt's "&" in
// the tests below.
MenuItem Item(int id, std::string text, std::uint32_t attribute = 0) {
    MenuItem item;
    item.id = id;
    item.text = std::move(text);
    item.attribute = attribute;
    return item;
}

// A separator has id -1 and is disabled, so it can never be chosen or send a command.
MenuItem Separator() {
    MenuItem item = Item(-1, "", host::MenuAttributeDisabled);
    item.kind = MenuItem::Kind::Separator;
    return item;
}

// A drop-down is its own item with an id, and its children are in items. Its id is what help uses
// when nothing inside it is highlighted.
MenuItem DropDown(int id, std::string text, std::vector<MenuItem> items) {
    MenuItem item = Item(id, std::move(text));
    item.kind = MenuItem::Kind::Submenu;
    item.items = std::move(items);
    return item;
}

// The top level has the letters P, T and H. Item 58 is disabled and item 64 is checked. Item 64
// also has a literal "&" and a tab-separated key column.
host::MenuTemplate MainMenu() {
    host::MenuTemplate menu;
    menu.id = 50;
    menu.items = {DropDown(51, "~Part", {Item(55, "~Generate")}),
                  DropDown(56, "~Template",
                           {Item(57, "~Add..."), Item(58, "~Remove...", host::MenuAttributeDisabled),
                            Item(64, "Math & ~Statistics\tShift+Up", host::MenuAttributeChecked)}),
                  DropDown(59, "~Help", {Item(60, "Help ~Index..."), Separator(), Item(63, "~Product info...")})};
    return menu;
}

// Searches the window's action children first. It then searches each menu's own action and the
// actions the menu shows, since those need not be children of the window. It returns nullptr when
// no action has the id.
QAction* ActionWithId(QWidget& within, int id) {
    for (QAction* action : within.findChildren<QAction*>()) {
        if (widgets::ControlId(action) == id) return action;
    }
    for (QMenu* menu : within.findChildren<QMenu*>()) {
        if (widgets::ControlId(menu->menuAction()) == id) return menu->menuAction();
        for (QAction* action : menu->actions()) {
            if (widgets::ControlId(action) == id) return action;
        }
    }
    return nullptr;
}

class MenuTest : public testing::Test {
protected:
    void SetUp() override {
        // Commands are recorded but not handed on. The events from creating the dialog are cleared
        // so that each test sees only its own.
        procedure.swallowCommands = true;
        dialog = HostDialog::Create(Dialog(100, "Main", 200, 100, {"titlebar", "sysmenu", "minbutton", "dlgborder"},
                                          {Control(401, "ENTRY", "", 10, 50, 100, 8, {"margin", "tabstop"})}),
                                   procedure);
        procedure.events.clear();
    }

    RecordingProcedure procedure;
    std::unique_ptr<HostDialog> dialog;
};

TEST_F(MenuTest, TemplateBecomesDropDownsWithMnemonicsKeyColumnSeparatorsAndAttributes) {
    QMenuBar* bar = dialog->attachMenu(MainMenu());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(dialog->menuBar(), bar);
    const QList<QAction*> top = bar->actions();
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->text(), QString("&Part"));
    EXPECT_EQ(top[1]->text(), QString("&Template"));
    EXPECT_EQ(top[2]->text(), QString("&Help"));

    EXPECT_EQ(ActionWithId(*dialog, 60)->text(), QString("Help &Index..."));
    // The literal "&" is doubled so Qt does not read it as a mnemonic. The "~" before S becomes
    // the mnemonic, and the key column after the tab is kept.
    EXPECT_EQ(ActionWithId(*dialog, 64)->text(), QString("Math && &Statistics\tShift+Up"));
    EXPECT_TRUE(ActionWithId(*dialog, 64)->isChecked());
    EXPECT_FALSE(ActionWithId(*dialog, 58)->isEnabled());
    EXPECT_TRUE(ActionWithId(*dialog, 57)->isEnabled());

    const QList<QAction*> help = top[2]->menu()->actions();
    ASSERT_EQ(help.size(), 3);
    EXPECT_TRUE(help[1]->isSeparator());
}

TEST_F(MenuTest, ChoosingAnItemSendsItsIdAsACommand) {
    dialog->attachMenu(MainMenu());
    ActionWithId(*dialog, 55)->trigger();
    ActionWithId(*dialog, 63)->trigger();
    EXPECT_EQ(procedure.events, (std::vector<ProcedureEvent>{CommandEvent(55), CommandEvent(63)}));
}

// Attaching the bar grows the window by the bar's height. The client area and the control inside
// it keep their size and place below the bar, and the window's left and bottom edges stay where
// they were.
TEST_F(MenuTest, MenuBarGoesAboveTheControlsAndTheWindowKeepsItsLowerLeftCorner) {
    const QWidget* client = dialog->control(401)->parentWidget();
    const QSize clientBefore = client->size();
    const QPoint entryBefore = dialog->control(401)->pos();
    const host::WindowRect before = widgets::HostWindowRect(*dialog);
    QMenuBar* bar = dialog->attachMenu(MainMenu());

    EXPECT_EQ(client->size(), clientBefore);
    EXPECT_EQ(dialog->control(401)->pos(), entryBefore);
    EXPECT_GE(client->y(), bar->geometry().bottom());
    const host::WindowRect after = widgets::HostWindowRect(*dialog);
    EXPECT_EQ(after.height, before.height + bar->sizeHint().height());
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.bottom, before.bottom);
}

TEST_F(MenuTest, OpeningTheMenuTakesTheFocusFromTheFieldBeforeAnyCommand) {
    dialog->attachMenu(MainMenu());
    ASSERT_TRUE(testing_support::ShowAndActivate(*dialog));
    ASSERT_TRUE(testing_support::FocusOn(*dialog->entryField(401)));
    procedure.events.clear();
    // Alt+P opens the Part drop-down. The field has to lose focus before the command from Return
    // is sent, so the events come in that order.
    QTest::keyClick(dialog.get(), Qt::Key_P, Qt::AltModifier);
    QMenu* part = ActionWithId(*dialog, 51)->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return part->isVisible(); }));
    QTest::keyClick(part, Qt::Key_Return);  // the highlighted first item, Generate
    EXPECT_EQ(procedure.events,
              (std::vector<ProcedureEvent>{ControlEvent(401, Notification::LostFocus), CommandEvent(55)}));
}

// Records the item ids that help was asked about, instead of showing any help.
class RecordingHelp final : public widgets::HelpRequestHandler {
public:
    void helpRequested(HostDialog&, int itemId) override { items.push_back(itemId); }
    std::vector<int> items;
};

TEST_F(MenuTest, HighlightedItemIsWhatHelpIsAbout) {
    QMenuBar* bar = dialog->attachMenu(MainMenu());
    ASSERT_TRUE(testing_support::ShowAndActivate(*dialog));
    // Nothing is highlighted while no menu is open.
    EXPECT_EQ(dialog->highlightedMenuItem(), std::nullopt);

    QAction* part = ActionWithId(*dialog, 51);
    QTest::keyClick(dialog.get(), Qt::Key_P, Qt::AltModifier);  // the mnemonic opens the drop-down
    ASSERT_TRUE(QTest::qWaitFor([&] { return part->menu()->isVisible(); }));
    EXPECT_EQ(bar->activeAction(), part);
    EXPECT_EQ(dialog->highlightedMenuItem(), 55) << "opened from the keyboard, the first item is highlighted";

    // Nothing highlighted in the drop-down: help is about the drop-down itself.
    part->menu()->setActiveAction(nullptr);
    EXPECT_EQ(dialog->highlightedMenuItem(), 51);

    part->menu()->setActiveAction(ActionWithId(*dialog, 55));
    EXPECT_EQ(dialog->highlightedMenuItem(), 55);
    EXPECT_EQ(dialog->helpItemId(), 55);

    // F1 in the open drop-down asks for help on the highlighted item and closes the menu.
    RecordingHelp help;
    dialog->setHelpHandler(&help);
    // F1 inside the open drop-down goes to the handler with item 55. It closes the menu and
    // records no command.
    QTest::keyClick(part->menu(), Qt::Key_F1);
    EXPECT_EQ(help.items, std::vector<int>{55});
    EXPECT_FALSE(part->menu()->isVisible());
    EXPECT_EQ(procedure.count(ProcedureEvent::Kind::Command), 0) << "help is not a command";
}

// A window whose notebook tabs and menu bar share mnemonic letters, as the main
// window's do.
class MenuAndNotebookTest : public testing::Test {
protected:
    // The tab letters T and P are the same as two menu letters, and S belongs only to a tab.
    void SetUp() override {
        procedure.swallowCommands = true;
        window = HostDialog::Create(Dialog(100, "Main", 300, 200, {"titlebar", "sysmenu", "minbutton", "dlgborder"},
                                          {Control(101, "NOTEBOOK", "", 10, 8, 280, 180, {"bottomtabs"})}),
                                   procedure);
        notebook = window->notebook(101);
        for (const char* tab : {"~Template", "~Part", "~Settings"}) {
            const int id = notebook->insertPage();
            notebook->setTabText(id, tab);
            pages.push_back(id);
        }
    }

    // Presses the key as the user would and answers the drop-down it opened, if any.
    QWidget* press(Qt::Key key) {
        // Processing events lets the popup that the key opened become the active popup before it
        // is read.
        QTest::keyClick(window.get(), key, Qt::AltModifier);
        QApplication::processEvents();
        return QApplication::activePopupWidget();
    }
    // Presses Escape up to four times, once for each popup still open. It is true only when none
    // is left.
    static bool CloseMenus() {
        for (int open = 0; open < 4 && QApplication::activePopupWidget(); ++open)
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        return QApplication::activePopupWidget() == nullptr;
    }

    RecordingProcedure procedure;
    std::unique_ptr<HostDialog> window;
    widgets::Notebook* notebook = nullptr;
    std::vector<int> pages;
};

TEST_F(MenuAndNotebookTest, MenuBarKeepsItsMnemonicsEveryTime) {
    QMenuBar* bar = window->attachMenu(MainMenu());
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    QMenu* part = ActionWithId(*window, 51)->menu();
    QMenu* templates = ActionWithId(*window, 56)->menu();
    // The page is set to Settings, so if Alt+P or Alt+T were wrongly given to a tab, the page
    // would change.
    notebook->turnToPage(pages[2]);
    // Each letter is pressed four times, and the menus are closed each time, so a mnemonic that
    // wears off after the first use would fail.
    for (auto [key, menu] : {std::pair{Qt::Key_P, part}, std::pair{Qt::Key_T, templates}}) {
        for (int time = 1; time <= 4; ++time) {
            SCOPED_TRACE(testing::Message() << QKeySequence(key).toString().toStdString() << ", press " << time);
            EXPECT_EQ(press(key), menu);
            EXPECT_EQ(bar->activeAction(), menu->menuAction());
            EXPECT_EQ(notebook->currentPage(), pages[2]) << "the page did not turn";
            ASSERT_TRUE(CloseMenus());
        }
    }
    // The tabs still show which letter is theirs.
    EXPECT_EQ(notebook->tabText(pages[1]), "~Part");
    EXPECT_EQ(procedure.count(ProcedureEvent::Kind::Command), 0);
}

TEST_F(MenuAndNotebookTest, TabsKeepTheMnemonicsTheMenuBarLeaves) {
    window->attachMenu(MainMenu());
    // A tab named once the menu bar is there.
    const int options = notebook->insertPage();
    notebook->setTabText(options, "~Options");
    notebook->setTabText(pages[0], "~Part too");
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    for (int time = 1; time <= 3; ++time) {
        SCOPED_TRACE(time);
        notebook->turnToPage(pages[1]);
        // S and O are not menu letters, so they turn to the tabs that have them. P opens the menu
        // and leaves the page on Options.
        EXPECT_EQ(press(Qt::Key_S), nullptr);
        EXPECT_EQ(notebook->currentPage(), pages[2]);
        EXPECT_EQ(press(Qt::Key_O), nullptr);
        EXPECT_EQ(notebook->currentPage(), options);
        EXPECT_NE(press(Qt::Key_P), nullptr);
        EXPECT_EQ(notebook->currentPage(), options);
        ASSERT_TRUE(CloseMenus());
    }
}

TEST_F(MenuAndNotebookTest, ANewMenuBarTakesOnlyItsOwnLetters) {
    window->attachMenu(MainMenu());
    host::MenuTemplate other;
    other.id = 70;
    other.items = {DropDown(71, "~Settings", {Item(72, "~Reset")})};
    // The second template replaces the first, with S as its only letter. P goes back to the tab
    // Part, and S opens menu 71 instead of turning to the Settings tab.
    window->attachMenu(other);
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    EXPECT_EQ(press(Qt::Key_P), nullptr);
    EXPECT_EQ(notebook->currentPage(), pages[1]) << "Part is no menu's any more";
    QWidget* settings = press(Qt::Key_S);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings, ActionWithId(*window, 71)->menu());
    EXPECT_EQ(notebook->currentPage(), pages[1]);
    ASSERT_TRUE(CloseMenus());
}

}  // namespace
}  // namespace widgets_test
