/*
 * Tests QtMessageBoxService, which shows a host message request as a QMessageBox. A
 * ModalBoxDismisser or a ModalWatcher callback reads each box while it is open and then closes it.
 * The tests check the title, text, icon and buttons, and that text is shown as plain text. They
 * also check parent and modality with and without an owner, F1 with and without a help callback,
 * and scrolling only when the text is taller than the screen.
 */
#include "widgets/qt_message_box_service.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <string>

#include "support/modal_watcher.h"
#include "support/qt_printers.h"
#include "support/row_name.h"

namespace {

using host::MessageBoxRequest;
using host::MessageIcon;
using testing_support::ModalBoxDismisser;

// A request paired with the QMessageBox icon it should get. The name labels the row.
struct BoxCase {
    const char* name;
    MessageBoxRequest request;
    QMessageBox::Icon icon;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class QtMessageBoxServiceTest : public testing::TestWithParam<BoxCase> {};

TEST_P(QtMessageBoxServiceTest, ShowsTitleTextAndIconWithOkAlone) {
    widgets::QtMessageBoxService service;
    const BoxCase& c = GetParam();
    ModalBoxDismisser dismisser;
    // The dismisser closes the box, and Ok is the result it expects back. The other checks read
    // what the dismisser recorded while the box was open.
    EXPECT_EQ(service.show(c.request), host::MessageBoxButtonOk);
    ASSERT_FALSE(dismisser.timedOut());
    ASSERT_EQ(dismisser.boxes().size(), 1u);
    const testing_support::ModalBoxRecord& box = dismisser.boxes()[0];
    EXPECT_EQ(box.title, QString::fromStdString(c.request.title));
    EXPECT_EQ(box.text, QString::fromStdString(c.request.text));
    EXPECT_EQ(box.icon, c.icon);
    EXPECT_EQ(box.textFormat, Qt::PlainText) << "texts are never read as markup";
    EXPECT_EQ(box.buttonCount, 1);
    EXPECT_EQ(box.modality, Qt::ApplicationModal) << "without an owner nothing narrower can be blocked";
    EXPECT_FALSE(box.hasParent) << "without an owner the box belongs to the desktop";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QtMessageBoxServiceTest,
    testing::Values(BoxCase{"Error", {"Error", "Drive is not valid", {MessageIcon::Error, true}}, QMessageBox::Critical},
                    BoxCase{"Information",
                            {"Successful Completion", "Generation of component source files completed successfully.",
                             {MessageIcon::Information, true}},
                            QMessageBox::Information},
                    // Markup and ampersands are shown as written.
                    BoxCase{"LiteralText", {"", "<b>Math & Statistics</b> — Zoë", {}}, QMessageBox::Information}),
    testing_support::ByRowName());

TEST(QtMessageBoxServiceOwnerTest, OwnerIsTheBoxesParent) {
    widgets::QtMessageBoxService service;
    QWidget owner;
    owner.show();
    // The owner is shown, so it is a real window that the box can be modal to.
    MessageBoxRequest request{"", "Function not yet available", {MessageIcon::Information, false}, &owner};
    ModalBoxDismisser dismisser;
    service.show(request);
    ASSERT_EQ(dismisser.boxes().size(), 1u);
    EXPECT_TRUE(dismisser.boxes()[0].hasParent);
    EXPECT_EQ(dismisser.boxes()[0].modality, Qt::WindowModal) << "a box blocks its owner, never the help window";
}

// F1 in a box: the help on its message when the box names one and help is there.
struct HelpKeyCase {
    const char* name;
    std::string keyword;
    bool withHelp;
    std::vector<std::string> asked;
};

void PrintTo(const HelpKeyCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class QtMessageBoxServiceHelpTest : public testing::TestWithParam<HelpKeyCase> {};

TEST_P(QtMessageBoxServiceHelpTest, F1AsksForTheHelpOnTheBoxesMessage) {
    const HelpKeyCase& c = GetParam();
    widgets::QtMessageBoxService service;
    std::vector<std::string> asked;
    // The callback only records keywords. Without it the service has no help to ask for.
    if (c.withHelp) service.setHelp([&asked](const std::string& keyword) { asked.push_back(keyword); });
    MessageBoxRequest request{"Error", "Class name must be specified", {MessageIcon::Error, true}};
    request.helpKeyword = c.keyword;
    bool stillOpenAfterF1 = false;
    testing_support::ModalWatcher watcher([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        // Keys reach a box only once it is the active window.
        if (!box || !box->isVisible() || !box->isActiveWindow()) return false;
        QTest::keyClick(box, Qt::Key_F1);
        // Checked right after F1: asking for help must not close the box.
        stillOpenAfterF1 = box->isVisible();
        box->button(QMessageBox::Ok)->click();
        return true;
    });
    EXPECT_EQ(service.show(request), host::MessageBoxButtonOk);
    ASSERT_EQ(watcher.handled(), 1);
    EXPECT_TRUE(stillOpenAfterF1) << "help comes beside the box, which stays";
    EXPECT_EQ(asked, c.asked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QtMessageBoxServiceHelpTest,
    testing::Values(HelpKeyCase{"a message with help", "message-9006", true, {"message-9006"}},
                    HelpKeyCase{"a box without a keyword", "", true, {}},
                    HelpKeyCase{"no help to ask", "message-9006", false, {}}),
    testing_support::ByRowName());

// However many files failed, the box stays on the screen and its text scrolls.
TEST(QtMessageBoxServiceLongTextTest, ATextTallerThanTheScreenScrollsInsideTheBox) {
    widgets::QtMessageBoxService service;
    std::string text;
    // 300 paths, each followed by a blank line, are far taller than any screen.
    for (int file = 0; file < 300; ++file)
        text += "Could not open output file /home/user/odparts/mypart/file" + std::to_string(file) + ".cpp\n\n";
    const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
    int boxHeight = 0;
    bool scrolls = false;
    QString shownText;
    testing_support::ModalWatcher watcher([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (!box || !box->isVisible()) return false;
        boxHeight = box->frameGeometry().height();
        auto* scroller = box->findChild<QScrollArea*>();
        // A scroll area with a positive vertical maximum means the text really needs scrolling,
        // not just that the area exists.
        scrolls = scroller && scroller->verticalScrollBar()->maximum() > 0;
        shownText = box->text();
        box->button(QMessageBox::Ok)->click();
        return true;
    });
    service.show({"Error", text, {MessageIcon::Error, false}});
    ASSERT_EQ(watcher.handled(), 1);
    EXPECT_GT(boxHeight, 0);
    EXPECT_LE(boxHeight, screenHeight);
    EXPECT_TRUE(scrolls) << "the text does not scroll";
    EXPECT_EQ(shownText, QString::fromStdString(text)) << "the whole text is in the box";
}

// A short text is shown as every box shows it, without a scroll area.
TEST(QtMessageBoxServiceLongTextTest, AShortTextDoesNotScroll) {
    widgets::QtMessageBoxService service;
    // This starts at true, so the check fails unless the callback ran and found no scroll area.
    bool hasScroller = true;
    testing_support::ModalWatcher watcher([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (!box) return false;
        hasScroller = box->findChild<QScrollArea*>() != nullptr;
        box->button(QMessageBox::Ok)->click();
        return true;
    });
    service.show({"Error", "Drive is not valid", {MessageIcon::Error, false}});
    ASSERT_EQ(watcher.handled(), 1);
    EXPECT_FALSE(hasScroller);
}

}  // namespace
