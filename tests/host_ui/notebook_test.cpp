/*
 * Drives a Notebook built from style words that ask for bottom tabs and a left-aligned status
 * line, with three pages inserted in SetUp. Each page has an id handed out by insertPage, a tab
 * text with ~ marking its mnemonic, a status text and, optionally, a page window. The tests check
 * that the tab bar, the status line and the stacked page area all follow the current page, whether
 * it is turned by id, through the tab bar or by an Alt mnemonic.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

#include "host/ui/notebook.h"
#include "host_ui/dialog_fixtures.h"
#include "support/qt_printers.h"
#include "support/widget_input.h"

namespace host_ui_test {
namespace {

using host::ui::Notebook;

const std::vector<std::string> MainNotebookWords{"visible",   "tabstop",    "group",          "backpagesbottomright",
                                                 "bottomtabs", "squaretabs", "solidbind",      "statustextleft",
                                                 "tabtextleft"};

class NotebookTest : public testing::Test {
protected:
    void SetUp() override {
        // A fixed size gives the layout room, so the geometry of the tabs and the status line can
        // be compared.
        notebook.resize(600, 400);
        for (const char* tab : {"~Template", "~Part", "~Settings"}) {
            const int id = notebook.insertPage();
            // Every page starts with an empty status text, so the status line stays empty until a
            // page is given one.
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
    // Ids start above zero; turnToPage(0) is refused below, so 0 never names a page.
    EXPECT_NE(ids[0], 0);
    EXPECT_NE(ids[0], ids[1]);
    ASSERT_EQ(notebook.tabBar()->count(), 3);
    // The ~ marker is shown as Qt's & in the tab bar, while tabText returns the text exactly as it
    // was set.
    EXPECT_EQ(notebook.tabBar()->tabText(0), QString("&Template"));
    EXPECT_EQ(notebook.tabBar()->tabText(1), QString("&Part"));
    EXPECT_EQ(notebook.tabBar()->tabText(2), QString("&Settings"));
    EXPECT_EQ(notebook.tabText(ids[1]), "~Part");
    EXPECT_EQ(notebook.currentPage(), ids[0]);
}

TEST_F(NotebookTest, EachPageHasItsOwnStatusLine) {
    EXPECT_EQ(notebook.statusLine()->text(), QString());
    notebook.setStatusText(ids[1], "Describe the part");
    // Setting the text of a page that is not current must not change what the line shows.
    EXPECT_EQ(notebook.statusLine()->text(), QString()) << "another page's status is not shown";
    ASSERT_TRUE(notebook.turnToPage(ids[1]));
    EXPECT_EQ(notebook.statusLine()->text(), QString("Describe the part"));
    EXPECT_EQ(notebook.statusText(ids[1]), "Describe the part");
    // Changing the tab bar directly must also move the current page and swap in page 0's empty
    // status.
    notebook.tabBar()->setCurrentIndex(0);
    EXPECT_EQ(notebook.currentPage(), ids[0]);
    EXPECT_EQ(notebook.statusLine()->text(), QString());
    EXPECT_EQ(notebook.statusLine()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(NotebookTest, UnknownPageIdsAreRefused) {
    EXPECT_FALSE(notebook.setStatusText(999, "x"));
    EXPECT_FALSE(notebook.setTabText(999, "x"));
    EXPECT_FALSE(notebook.setPageWindow(999, nullptr));
    // 0 is refused like any other id that insertPage never gave out.
    EXPECT_FALSE(notebook.turnToPage(0));
    EXPECT_EQ(notebook.pageWindow(999), nullptr);
}

TEST_F(NotebookTest, MajorTabsTakeTheSizeGiven) {
    // Every tab's rect is checked, not just the first, so a size applied to one tab only would
    // fail.
    notebook.setMajorTabSize(90, 30);
    for (int i = 0; i < notebook.tabBar()->count(); ++i) {
        EXPECT_EQ(notebook.tabBar()->tabRect(i).size(), QSize(90, 30)) << "tab " << i;
    }
}

TEST_F(NotebookTest, TabsRunAlongTheBottomUnderTheStatusLine) {
    ASSERT_TRUE(testing_support::ShowAndActivate(notebook));
    const QWidget* pages = notebook.findChild<QStackedWidget*>();
    // From top to bottom the order is page area, status line, tab bar; each top() is compared
    // against the bottom() of the widget above it.
    EXPECT_LE(pages->geometry().bottom(), notebook.statusLine()->geometry().top());
    EXPECT_LE(notebook.statusLine()->geometry().bottom(), notebook.tabBar()->geometry().top());
    EXPECT_EQ(notebook.tabBar()->shape(), QTabBar::RoundedSouth);

    // A notebook with no style words shows the defaults: tabs on top and a centred status line.
    Notebook topTabs;
    EXPECT_EQ(topTabs.tabBar()->shape(), QTabBar::RoundedNorth);
    EXPECT_EQ(topTabs.statusLine()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(NotebookTest, PageWindowsFillThePageAreaAndShowWithTheirTab) {
    RecordingProcedure procedure;
    std::vector<HostDialog*> windows;
    for (int id : ids) {
        // 300 + id gives each page window a dialog id of its own, and the notebook is passed as
        // its parent.
        HostDialog* page = HostDialog::CreateChild(
            Dialog(300 + id, "", 200, 100, {"visible"}, {Control(1, "STATIC", "page", 0, 0, 50, 8)}), procedure,
            notebook);
        notebook.setPageWindow(id, page);
        windows.push_back(page);
    }
    ASSERT_TRUE(testing_support::ShowAndActivate(notebook));
    EXPECT_EQ(notebook.pageWindow(ids[2]), windows[2]);
    EXPECT_TRUE(notebook.isAncestorOf(windows[0]));
    EXPECT_TRUE(windows[0]->isVisible());
    EXPECT_FALSE(windows[1]->isVisible());
    const QWidget* pages = notebook.findChild<QStackedWidget*>();
    // The current page window fills the stacked page area exactly.
    EXPECT_EQ(windows[0]->size(), pages->size());

    notebook.turnToPage(ids[1]);
    EXPECT_TRUE(windows[1]->isVisible());
    EXPECT_FALSE(windows[0]->isVisible());
}

TEST_F(NotebookTest, TabMnemonicTurnsThePage) {
    ASSERT_TRUE(testing_support::ShowAndActivate(notebook));
    // Alt+S matches the S after ~ in "~Settings", which is the third page.
    QTest::keyClick(&notebook, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(notebook.currentPage(), ids[2]);
}

}  // namespace
}  // namespace host_ui_test
