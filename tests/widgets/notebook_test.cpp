/*
 * Tests for widgets::Notebook through its public calls and its Qt tab bar, status line and page
 * stack. Tab texts mark their mnemonic with "~". The Qt tab bar shows it as "&", while tabText
 * answers the text as it was given. NotebookTest builds a notebook with three pages and keeps
 * their ids in insertion order, so tests can index ids[0..2]. Tests that press keys or check
 * visibility first call ShowAndActivate, so key clicks and focus reach a shown, active window. The
 * parameterised suites name each row through PrintTo and ByRowName.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

#include "widgets/notebook.h"
#include "widgets/dialog_fixtures.h"
#include "support/qt_printers.h"
#include "support/row_name.h"
#include "support/tab_text.h"
#include "support/widget_input.h"

namespace widgets_test {
namespace {

using widgets::Notebook;

// A notebook built with these words has its tabs along the bottom and its status line
// left-aligned; one built without them has top tabs and a centred status line, as
// TabsRunAlongTheBottomUnderTheStatusLine checks.
const std::vector<std::string> MainNotebookWords{"visible",   "tabstop",    "group",          "backpagesbottomright",
                                                 "bottomtabs", "squaretabs", "solidbind",      "statustextleft",
                                                 "tabtextleft"};

class NotebookTest : public testing::Test {
protected:
    void SetUp() override {
        notebook.resize(600, 400);
        // Each page gets an empty status text before its tab text, so every page starts with a
        // blank status line.
        for (const char* tab : {"~Template", "~Part", "~Settings"}) {
            const int id = notebook.insertPage();
            notebook.setStatusText(id, "");
            notebook.setTabText(id, tab);
            ids.push_back(id);
        }
    }

    Notebook notebook{MainNotebookWords};
    std::vector<int> ids;
};

TEST_F(NotebookTest, PagesKeepTheOrderOfInsertion) {
    EXPECT_EQ(notebook.pageIds(), ids);
    // Page id 0 is never handed out, which is why UnknownPageIdsAreRefused expects turnToPage(0)
    // to fail.
    EXPECT_NE(ids[0], 0);
    EXPECT_NE(ids[0], ids[1]);
    ASSERT_EQ(notebook.tabBar()->count(), 3);
    // The host's "~" becomes Qt's "&", so the tab bar underlines the letter and Alt with that
    // letter reaches the tab.
    EXPECT_EQ(notebook.tabBar()->tabText(0), QString("&Template"));
    EXPECT_EQ(notebook.tabBar()->tabText(1), QString("&Part"));
    EXPECT_EQ(notebook.tabBar()->tabText(2), QString("&Settings"));
    EXPECT_EQ(notebook.tabText(ids[1]), "~Part");
    EXPECT_EQ(notebook.currentPage(), ids[0]);
}

TEST_F(NotebookTest, EachPageHasItsOwnStatusLine) {
    EXPECT_EQ(notebook.statusLine()->text(), QString());
    notebook.setStatusText(ids[1], "Describe the part");
    // Setting the status text of a page that is not current leaves the shown line alone until that
    // page is turned to.
    EXPECT_EQ(notebook.statusLine()->text(), QString()) << "another page's status is not shown";
    ASSERT_TRUE(notebook.turnToPage(ids[1]));
    EXPECT_EQ(notebook.statusLine()->text(), QString("Describe the part"));
    EXPECT_EQ(notebook.statusText(ids[1]), "Describe the part");
    // Turning the page through the tab bar itself must update currentPage and the status line as
    // turnToPage does.
    notebook.tabBar()->setCurrentIndex(0);
    EXPECT_EQ(notebook.currentPage(), ids[0]);
    EXPECT_EQ(notebook.statusLine()->text(), QString());
    EXPECT_EQ(notebook.statusLine()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(NotebookTest, UnknownPageIdsAreRefused) {
    // 999 is an id the fixture never inserted; every setter answers false and pageWindow answers
    // null.
    EXPECT_FALSE(notebook.setStatusText(999, "x"));
    EXPECT_FALSE(notebook.setTabText(999, "x"));
    EXPECT_FALSE(notebook.setPageWindow(999, nullptr));
    EXPECT_FALSE(notebook.turnToPage(0));
    EXPECT_EQ(notebook.pageWindow(999), nullptr);
}

TEST_F(NotebookTest, MajorTabsTakeTheSizeGiven) {
    notebook.setMajorTabSize(90, 30);
    for (int i = 0; i < notebook.tabBar()->count(); ++i) {
        EXPECT_EQ(notebook.tabBar()->tabRect(i).size(), QSize(90, 30)) << "tab " << i;
    }
}

TEST_F(NotebookTest, MajorTabsTooNarrowForATextAllGrowToTheWidestText) {
    // 20 pixels is too narrow for any of the three texts, so the width grows while the height of
    // 30 is kept.
    notebook.setMajorTabSize(20, 30);
    QTabBar* tabs = notebook.tabBar();
    const QSize first = tabs->tabRect(0).size();
    EXPECT_GT(first.width(), 20);
    EXPECT_EQ(first.height(), 30) << "the height stays as given";
    for (int i = 0; i < tabs->count(); ++i) {
        EXPECT_EQ(tabs->tabRect(i).size(), first) << "tab " << i;
        EXPECT_TRUE(testing_support::TabTextFits(*tabs, i)) << "tab " << i;
    }
    // A longer text given later widens every tab again.
    notebook.setTabText(ids[1], "~Part and a much longer text");
    // Tab 0 kept its text, yet it widens because every tab takes the width of the widest text.
    EXPECT_GT(tabs->tabRect(0).width(), first.width());
    EXPECT_EQ(tabs->tabRect(0).size(), tabs->tabRect(1).size());
    EXPECT_TRUE(testing_support::TabTextFits(*tabs, 1));
}

TEST_F(NotebookTest, PagesAreNamedAsTheirTabsRead) {
    std::vector<QWidget*> windows;
    for (int id : ids) {
        windows.push_back(new QWidget);
        // The accessible name is taken from the tab text with its "~" dropped.
        notebook.setPageWindow(id, windows.back());
    }
    const char* names[] = {"Template", "Part", "Settings"};
    for (std::size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(windows[i]->accessibleName(), QString(names[i]));
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(windows[i]);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->text(QAccessible::Name), QString(names[i]));
    }
    // Renamed with an ampersand of its own, which a reader says as one.
    notebook.setTabText(ids[2], "Math & ~Statistics");
    // Only "~" marks the mnemonic, so a literal "&" stays in the name as written.
    EXPECT_EQ(windows[2]->accessibleName(), QString("Math & Statistics"));
}

// A key that turns the pages, and the page it turns to from the first.
struct PageKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Index into ids of the page that one press reaches from the first page: 1 for the forward
    // keys, 2 for the backward ones.
    int turnedTo;
};

void PrintTo(const PageKey& row, std::ostream* out) { *out << row.name; }

class PageKeyTest : public NotebookTest, public testing::WithParamInterface<PageKey> {};

TEST_P(PageKeyTest, TurnsThePageFromAListOrAFieldAndLeavesItsChoiceAlone) {
    const PageKey& row = GetParam();
    // The page holds a non-editable and an editable combo box, so the page keys are tried from
    // both kinds of list.
    auto* page = new QWidget;
    auto* list = new QComboBox(page);
    list->addItems({"one", "two", "three"});
    auto* editable = new QComboBox(page);
    editable->setEditable(true);
    editable->addItems({"plain", "styled", "movie"});
    editable->move(0, 40);
    notebook.setPageWindow(ids[0], page);
    ASSERT_TRUE(testing_support::ShowAndActivate(notebook));

    for (QComboBox* focused : {list, editable}) {
        SCOPED_TRACE(focused == list ? "list" : "editable list");
        // Each round starts again from the first page, because the previous round turned it.
        notebook.turnToPage(ids[0]);
        ASSERT_TRUE(testing_support::FocusOn(*focused));
        QTest::keyClick(focused, row.key, row.modifiers);
        EXPECT_EQ(notebook.currentPage(), ids[static_cast<std::size_t>(row.turnedTo)]);
        EXPECT_EQ(focused->currentIndex(), 0) << "the choice did not change";
        EXPECT_EQ(focused->currentText(), focused == list ? QString("one") : QString("plain"));
        EXPECT_EQ(QApplication::focusWidget(), notebook.tabBar()) << "the keyboard is on the tabs";
        // Pressed again from the tabs, the key goes on round the pages.
        QTest::keyClick(notebook.tabBar(), row.key, row.modifiers);
        // Two presses from the first page: forward, turnedTo 1 gives 2 % 3 = 2 and lands on
        // ids[2]; backward, turnedTo 2 gives 4 % 3 = 1 and wraps round to ids[1].
        EXPECT_EQ(notebook.currentPage(), ids[static_cast<std::size_t>(2 * row.turnedTo % 3)]);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, PageKeyTest,
                         testing::Values(PageKey{"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
                                         PageKey{"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier, 1},
                                         // What the keyboard sends for Shift+Tab.
                                         PageKey{"Ctrl+Shift+Tab", Qt::Key_Backtab,
                                                 Qt::ControlModifier | Qt::ShiftModifier, 2},
                                         PageKey{"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier, 2}),
                         testing_support::ByRowName());

TEST_F(NotebookTest, TabsRunAlongTheBottomUnderTheStatusLine) {
    ASSERT_TRUE(testing_support::ShowAndActivate(notebook));
    // The page area is found as the notebook's QStackedWidget child.
    const QWidget* pages = notebook.findChild<QStackedWidget*>();
    // From top to bottom the order is page area, status line, tab bar, with no overlap.
    EXPECT_LE(pages->geometry().bottom(), notebook.statusLine()->geometry().top());
    EXPECT_LE(notebook.statusLine()->geometry().bottom(), notebook.tabBar()->geometry().top());
    EXPECT_EQ(notebook.tabBar()->shape(), QTabBar::RoundedSouth);

    // A notebook built without words shows the defaults that the main notebook's words change.
    Notebook topTabs;
    EXPECT_EQ(topTabs.tabBar()->shape(), QTabBar::RoundedNorth);
    EXPECT_EQ(topTabs.statusLine()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(NotebookTest, PageWindowsFillThePageAreaAndShowWithTheirTab) {
    RecordingProcedure procedure;
    std::vector<HostDialog*> windows;
    for (int id : ids) {
        // Each page window is a child dialog with its own id, 300 plus the page id, and one static
        // control.
        HostDialog* page = HostDialog::CreateChild(
            Dialog(300 + id, "", 200, 100, {"visible"}, {Control(1, "STATIC", "page", 0, 0, 50, 8)}), procedure,
            notebook);
        notebook.setPageWindow(id, page);
        windows.push_back(page);
    }
    ASSERT_TRUE(testing_support::ShowAndActivate(notebook));
    EXPECT_EQ(notebook.pageWindow(ids[2]), windows[2]);
    // setPageWindow reparents the window into the notebook, and only the current page's window is
    // shown.
    EXPECT_TRUE(notebook.isAncestorOf(windows[0]));
    EXPECT_TRUE(windows[0]->isVisible());
    EXPECT_FALSE(windows[1]->isVisible());
    const QWidget* pages = notebook.findChild<QStackedWidget*>();
    // The current page window is sized to fill the whole stack area.
    EXPECT_EQ(windows[0]->size(), pages->size());

    notebook.turnToPage(ids[1]);
    EXPECT_TRUE(windows[1]->isVisible());
    EXPECT_FALSE(windows[0]->isVisible());
}

TEST_F(NotebookTest, TabMnemonicTurnsThePage) {
    ASSERT_TRUE(testing_support::ShowAndActivate(notebook));
    // Alt+S matches the "~Settings" tab and turns to it without any reservation in play.
    QTest::keyClick(&notebook, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(notebook.currentPage(), ids[2]);
}

// A tab whose mnemonic key belongs to something else: the text as the host gives it, the
// key, and the text without its mnemonic.
struct ReservedCase {
    const char* name;
    const char* tabText;
    Qt::Key key;
    const char* bareText;
};

// Failure output shows the tab text under test.
void PrintTo(const ReservedCase& c, std::ostream* out) { *out << c.tabText; }

class ReservedMnemonicTest : public testing::TestWithParam<ReservedCase> {
protected:
    // A notebook with a first page and the page under test; answers the second's id.
    static int Fill(Notebook& notebook, const char* tabText) {
        // A first page "~Zero" keeps the tested page from being current at the start, so reaching
        // it by its key shows as a change of currentPage.
        notebook.setTabText(notebook.insertPage(), "~Zero");
        const int id = notebook.insertPage();
        notebook.setTabText(id, tabText);
        return id;
    }
    static QImage TabsDrawn(Notebook& notebook) {
        QTabBar* tabs = notebook.tabBar();
        // Each tab bar is sized to its hint, so notebooks with the same texts give images of the
        // same size that can be compared pixel by pixel.
        tabs->resize(tabs->sizeHint());
        return tabs->grab().toImage();
    }
    static QKeySequence AltKey(Qt::Key key) { return QKeySequence(Qt::AltModifier | key); }
};

TEST_P(ReservedMnemonicTest, TabKeepsItsUnderlineButNotTheKey) {
    const ReservedCase& c = GetParam();
    Notebook reserved;
    // Alt+Q is reserved as well but no tab uses it; it stays reserved at the release below, so
    // only c.key changes hands.
    reserved.reserveMnemonics({AltKey(Qt::Key_Q), AltKey(c.key)});
    const int id = Fill(reserved, c.tabText);
    // "plain" has the same text without reservations, and "unmarked" has the text without its "~".
    // The reserved tabs must draw like the first and unlike the second.
    Notebook plain;
    Fill(plain, c.tabText);
    Notebook unmarked;
    Fill(unmarked, c.bareText);

    const QImage drawn = TabsDrawn(reserved);
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn, TabsDrawn(plain)) << "the underline is drawn as before";
    EXPECT_NE(drawn, TabsDrawn(unmarked)) << "there is an underline to draw";
    EXPECT_EQ(reserved.tabText(id), c.tabText);

    reserved.resize(400, 300);
    ASSERT_TRUE(testing_support::ShowAndActivate(reserved));
    // Three presses show that repeating the key never reaches the tab while the key is reserved.
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(&reserved, c.key, Qt::AltModifier);
        EXPECT_NE(reserved.currentPage(), id) << "press " << press;
    }
    // Released, the key is the tab's again.
    reserved.reserveMnemonics({AltKey(Qt::Key_Q)});
    QTest::keyClick(&reserved, c.key, Qt::AltModifier);
    EXPECT_EQ(reserved.currentPage(), id);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReservedMnemonicTest,
                         testing::Values(ReservedCase{"a capital letter", "~Part", Qt::Key_P, "Part"},
                                         ReservedCase{"a small letter", "~part", Qt::Key_P, "part"},
                                         ReservedCase{"after an ampersand", "Math & ~Statistics", Qt::Key_S,
                                                      "Math & Statistics"},
                                         ReservedCase{"before an ampersand", "~Tools & more", Qt::Key_T, "Tools & more"},
                                         ReservedCase{"a digit", "Page ~2", Qt::Key_2, "Page 2"}),
                         testing_support::ByRowName());

TEST_F(NotebookTest, TabsKeepTheKeysNoOneElseHas) {
    // Reserved once some tabs have their text and before others get theirs.
    notebook.reserveMnemonics({QKeySequence(Qt::AltModifier | Qt::Key_P)});
    const int later = notebook.insertPage();
    notebook.setTabText(later, "~Options");
    notebook.setTabText(ids[0], "~Part again");
    ASSERT_TRUE(testing_support::ShowAndActivate(notebook));
    // Alt+S turns to Settings and Alt+O to the new page. Alt+P is reserved, so the page stays on
    // the new one. Alt+T matches no tab once Template is renamed, so it stays too. Alt+S turns to
    // Settings again.
    const std::pair<Qt::Key, int> presses[] = {{Qt::Key_S, ids[2]}, {Qt::Key_O, later}, {Qt::Key_P, later},
                                               {Qt::Key_T, later}, {Qt::Key_S, ids[2]}};
    for (auto [key, expected] : presses) {
        QTest::keyClick(&notebook, key, Qt::AltModifier);
        EXPECT_EQ(notebook.currentPage(), expected) << QKeySequence(key).toString().toStdString();
    }
}

TEST_F(NotebookTest, AltShiftAndTheLetterTurnToTheTabWhoseLetterTheMenuBarHas) {
    notebook.reserveMnemonics({QKeySequence(Qt::AltModifier | Qt::Key_P), QKeySequence(Qt::AltModifier | Qt::Key_T)});
    ASSERT_TRUE(testing_support::ShowAndActivate(notebook));
    // With Alt+Shift the reserved P and T reach Part and Template, and the unreserved S still
    // reaches Settings; repeating P stays on Part.
    const std::pair<Qt::Key, int> presses[] = {{Qt::Key_P, 1}, {Qt::Key_S, 2}, {Qt::Key_T, 0}, {Qt::Key_P, 1},
                                               {Qt::Key_P, 1}};
    for (auto [key, expected] : presses) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QTest::keyClick(&notebook, key, Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_EQ(notebook.currentPage(), ids[static_cast<std::size_t>(expected)]);
    }
    // Alt alone still leaves the reserved letters to their owner.
    QTest::keyClick(&notebook, Qt::Key_T, Qt::AltModifier);
    // Alt+T is reserved, so the page stays on Part.
    EXPECT_EQ(notebook.currentPage(), ids[1]);
    // A tab whose text changes keeps only its new letter.
    notebook.setTabText(ids[0], "~Overview");
    QTest::keyClick(&notebook, Qt::Key_T, Qt::AltModifier | Qt::ShiftModifier);
    // After the rename no tab has T, so the page stays on Part; O now reaches ids[0].
    EXPECT_EQ(notebook.currentPage(), ids[1]);
    QTest::keyClick(&notebook, Qt::Key_O, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(notebook.currentPage(), ids[0]);
}

}  // namespace
}  // namespace widgets_test
