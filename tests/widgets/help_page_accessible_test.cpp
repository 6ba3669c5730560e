// A help page as a screen reader meets it: a document named by its title, its links as
// objects reached by Tab and followed by their action. The focus event itself reaches only
// a real accessibility bus; the desktop check reads it there.
#include "widgets/help_page_accessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QHelpEngine>
#include <QTest>

#include <vector>

#include "widgets/help_window.h"
#include "support/temp_dir.h"
#include "support/widget_input.h"

namespace widgets_test {
namespace {

using testing_support::TempDir;
using testing_support::WriteBytes;

// A help browser over two linked local pages, inside a plain parent window. The help engine points
// at an empty collection in its own folder, so the pages are read straight from disk.
class HelpPageAccessibleTest : public testing::Test {
protected:
    void SetUp() override {
        // The second link has bold text in the middle. The table gives the line-per-cell test its
        // cells.
        WriteBytes(pages.path() / "a.html",
                   "<html><head><title>Page A</title></head><body><h1>Page A</h1>"
                   "<p>Read <a href=\"b.html\">the next page</a> or <a href=\"b.html#end\">go <b>to its</b> end</a>.</p>"
                   "<table><tr><td>Key</td><td>What it does</td></tr><tr><td>F1</td><td>Help</td></tr></table>"
                   "</body></html>");
        // Page B has one relative link back to a.html and an "end" anchor, which the second link
        // of page A jumps to.
        WriteBytes(pages.path() / "b.html",
                   "<html><head><title>Page B</title></head><body><p>Back to <a href=\"a.html\">the first</a>.</p>"
                   "<p id=\"end\">End.</p></body></html>");
        engine = std::make_unique<QHelpEngine>(QString::fromStdString((collection.path() / "test.qhc").string()));
        window = std::make_unique<QWidget>();
        window->resize(500, 300);
        browser = new widgets::HelpBrowser(*engine, window.get());
        browser->resize(500, 300);
        browser->setSource(QUrl::fromLocalFile(QString::fromStdString((pages.path() / "a.html").string())));
    }

    QAccessibleInterface* page() const { return QAccessible::queryAccessibleInterface(browser); }

    // The names of the page's accessible children, in child order. On these pages every child is a
    // link.
    std::vector<QString> linkNames() const {
        std::vector<QString> names;
        for (int i = 0; i < page()->childCount(); ++i) names.push_back(page()->child(i)->text(QAccessible::Name));
        return names;
    }

    TempDir pages, collection;
    std::unique_ptr<QHelpEngine> engine;
    std::unique_ptr<QWidget> window;
    widgets::HelpBrowser* browser = nullptr;
};

TEST_F(HelpPageAccessibleTest, ThePageIsADocumentNamedByItsTitleWithItsLinksAsObjects) {
    QAccessibleInterface* document = page();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->role(), QAccessible::Document);
    EXPECT_EQ(document->text(QAccessible::Name), "Page A");
    EXPECT_TRUE(document->state().readOnly);
    // The second link changes style inside and is still one link.
    EXPECT_EQ(linkNames(), (std::vector<QString>{"the next page", "go to its end"}));
    for (int i = 0; i < document->childCount(); ++i) {
        QAccessibleInterface* link = document->child(i);
        EXPECT_EQ(link->role(), QAccessible::Link);
        EXPECT_EQ(link->parent(), document);
        EXPECT_EQ(document->indexOfChild(link), i);
        EXPECT_TRUE(link->state().focusable);
    }
    // A link's value is its href exactly as written, relative and with its fragment.
    EXPECT_EQ(document->child(1)->text(QAccessible::Value), "b.html#end");
}

TEST_F(HelpPageAccessibleTest, TheTextReadsAsTextWithEachTableCellOnALineOfItsOwn) {
    QAccessibleTextInterface* text = page()->textInterface();
    ASSERT_NE(text, nullptr);
    const QString all = text->text(0, text->characterCount());
    EXPECT_TRUE(all.startsWith("Page A\nRead the next page or go to its end.")) << all.toStdString();
    EXPECT_TRUE(all.contains("Key\nWhat it does\n")) << all.toStdString();
    EXPECT_TRUE(all.contains("F1\nHelp")) << all.toStdString();
    int start = -1, end = -1;
    // Adding 2 moves the offset inside the words "What it does", so the line found around it must
    // be that cell alone.
    const int offsetInTable = int(all.indexOf("What it does")) + 2;
    EXPECT_EQ(text->textAtOffset(offsetInTable, QAccessible::LineBoundary, &start, &end).trimmed(), "What it does");
}

TEST_F(HelpPageAccessibleTest, TabGoesFromLinkToLinkAndTheLinkReachedHasTheFocus) {
    ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    ASSERT_TRUE(testing_support::FocusOn(*browser));
    // From the browser, the first Tab reaches link 0 and the second reaches link 1. After each
    // press exactly one link reports focus.
    for (int reached = 0; reached < 2; ++reached) {
        QTest::keyClick(browser, Qt::Key_Tab);
        for (int i = 0; i < page()->childCount(); ++i) {
            EXPECT_EQ(page()->child(i)->state().focused, i == reached) << "link " << i << " after Tab " << reached + 1;
        }
    }
    // Shift+Tab goes back one link, from link 1 to link 0.
    QTest::keyClick(browser, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(page()->child(0)->state().focused);

    // Enter follows the link with the focus; the links are then those of the new page.
    QTest::keyClick(browser, Qt::Key_Return);
    EXPECT_EQ(page()->text(QAccessible::Name), "Page B");
    EXPECT_EQ(linkNames(), std::vector<QString>{"the first"});
}

TEST_F(HelpPageAccessibleTest, ALinksPressActionFollowsItLikeEnterAndItsOldObjectsGoWithThePage) {
    // The id is kept so the test can check afterwards that the link's object was removed along
    // with page A.
    QAccessibleInterface* second = page()->child(1);
    const QAccessible::Id secondId = QAccessible::uniqueId(second);
    QAccessibleActionInterface* action = second->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Pressing the second link goes to b.html#end: the file changes and the fragment is kept.
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(browser->source().fileName(), "b.html");
    EXPECT_EQ(browser->source().fragment(), "end");
    EXPECT_EQ(page()->text(QAccessible::Name), "Page B");
    EXPECT_EQ(linkNames(), std::vector<QString>{"the first"});
    EXPECT_EQ(QAccessible::accessibleInterface(secondId), nullptr) << "a link of the page left is still in the tree";

    // And back, by the link's own relative address.
    page()->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(page()->text(QAccessible::Name), "Page A");
}

}  // namespace
}  // namespace widgets_test
