/*
 * Checks a hosted dialog's life from creation to dismissal. The procedure's initialise hook runs
 * inside Create with the caller's parameter, a posted private message arrives only once run()
 * processes events, and the code given to dismiss() becomes run()'s result. Each test drives a
 * RecordingProcedure whose hooks act on the dialog, then compares the events it recorded. Input
 * meant for a running dialog is queued with a zero-delay timer so it arrives after run() has
 * started. A fixture puts a child dialog in a notebook page to check that cancel and lifetime
 * follow the owning window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "widgets/notebook.h"
#include "widgets/dialog_fixtures.h"
#include "support/widget_input.h"

namespace widgets_test {
namespace {

using testing_support::FocusOn;
using testing_support::ShowAndActivate;

// Builds a small dialog template with entry field 5 and a Cancel push button 2, both tab stops;
// the id parameter lets nested runs tell their two dialogs apart, as 10 and 11 below.
host::DialogTemplate SmallDialog(int id = 10) {
    return Dialog(id, "Small", 120, 60, SecondaryFrame,
                  {Control(5, "ENTRY", "", 10, 30, 100, 8, {"margin", "tabstop"}),
                   Control(2, "PUSHBUTTON", "Cancel", 10, 5, 40, 14, {"tabstop"})});
}

TEST(DialogLifecycleTest, InitialiseRunsDuringCreationWithTheParameter) {
    RecordingProcedure procedure;
    int parameter = 7;
    bool controlsThere = false;
    // The hook runs inside Create, so a non-null entryField(5) here shows the controls exist
    // before initialisation is reported.
    procedure.onInitialise = [&](HostDialog& dialog) { controlsThere = dialog.entryField(5) != nullptr; };
    auto dialog = HostDialog::Create(SmallDialog(), procedure, nullptr, &parameter);
    // Create alone yields exactly one Initialise event, so nothing else reaches the procedure
    // before run().
    EXPECT_EQ(procedure.events, std::vector<ProcedureEvent>{{ProcedureEvent::Kind::Initialise}});
    EXPECT_EQ(procedure.receivedParameter, &parameter);
    EXPECT_TRUE(controlsThere);
    EXPECT_FALSE(dialog->isVisible()) << "a top-level dialog shows when it runs";
}

TEST(DialogLifecycleTest, PrivateMessageArrivesOnceAfterInitialisationReturns) {
    RecordingProcedure procedure;
    // Posting during initialisation defers delivery: the count is still 0 after Create and becomes
    // 1 only inside run(), where the handler dismisses with 42, which run() returns.
    procedure.onInitialise = [](HostDialog& dialog) { dialog.postPrivateMessage(); };
    procedure.onPrivateMessage = [](HostDialog& dialog) { dialog.dismiss(42); };
    auto dialog = HostDialog::Create(SmallDialog(), procedure);
    EXPECT_EQ(procedure.count(ProcedureEvent::Kind::PrivateMessage), 0);
    EXPECT_EQ(dialog->run(), 42);
    EXPECT_EQ(procedure.count(ProcedureEvent::Kind::PrivateMessage), 1);
    EXPECT_FALSE(dialog->isVisible());
}

TEST(DialogLifecycleTest, DismissedDuringInitialisationRunEndsAtOnce) {
    RecordingProcedure procedure;
    // A dismiss issued before run() is kept, so run() returns 7 at once without waiting for input
    // and leaves the dialog hidden.
    procedure.onInitialise = [](HostDialog& dialog) { dialog.dismiss(7); };
    auto dialog = HostDialog::Create(SmallDialog(), procedure);
    EXPECT_EQ(dialog->run(), 7);
    EXPECT_FALSE(dialog->isVisible());
}

TEST(DialogLifecycleTest, ModalRunsNestOnTheOneThread) {
    RecordingProcedure inner;
    inner.onInitialise = [](HostDialog& dialog) { dialog.postPrivateMessage(); };
    inner.onPrivateMessage = [](HostDialog& dialog) { dialog.dismiss(5); };

    RecordingProcedure outer;
    int innerCode = 0;
    bool outerWaited = false;
    outer.onInitialise = [](HostDialog& dialog) { dialog.postPrivateMessage(); };
    outer.onPrivateMessage = [&](HostDialog& dialog) {
        // Run with &dialog as owner blocks here until the inner dialog's own private message
        // dismisses it with 5, so the outer visibility is sampled after the inner run has
        // returned.
        innerCode = HostDialog::Run(SmallDialog(11), inner, &dialog);
        outerWaited = dialog.isVisible();
        dialog.dismiss(6);
    };
    // The outer run returns 6 only after its handler has finished the nested run, so both loops
    // ran on this one thread.
    EXPECT_EQ(HostDialog::Run(SmallDialog(10), outer), 6);
    EXPECT_EQ(innerCode, 5);
    EXPECT_TRUE(outerWaited) << "the outer dialog stays while the inner one runs";
}

TEST(DialogLifecycleTest, EscapeSendsTheCancelCommandAndTheProcedureDecides) {
    RecordingProcedure keeps;
    // With swallowCommands set the procedure consumes the cancel command, so Escape is recorded
    // but the dialog stays shown.
    keeps.swallowCommands = true;
    auto kept = HostDialog::Create(SmallDialog(), keeps);
    ASSERT_TRUE(ShowAndActivate(*kept));
    ASSERT_TRUE(FocusOn(*kept->entryField(5)));
    QTest::keyClick(kept->entryField(5), Qt::Key_Escape);
    EXPECT_EQ(keeps.events.back(), CommandEvent(widgets::CommandCancel));
    EXPECT_TRUE(kept->isVisible());

    // Default handling dismisses with the cancel command as the code.
    RecordingProcedure dismisses;
    auto dismissed = HostDialog::Create(SmallDialog(), dismisses);
    // Queued with zero delay so the key arrives once run() is processing events; run() then
    // returns the cancel command id as its code.
    QTimer::singleShot(0, [&] { QTest::keyClick(dismissed.get(), Qt::Key_Escape); });
    EXPECT_EQ(dismissed->run(), widgets::CommandCancel);
    EXPECT_EQ(dismisses.events.back(), CommandEvent(widgets::CommandCancel));
}

TEST(DialogLifecycleTest, CloseRequestIsTheProceduresToGrant) {
    RecordingProcedure refuses;
    // An empty close hook declines the request, so close() reaches the procedure once but the
    // window remains visible.
    refuses.onCloseRequest = [](HostDialog&) {};
    auto kept = HostDialog::Create(SmallDialog(), refuses);
    kept->show();
    kept->close();
    EXPECT_EQ(refuses.count(ProcedureEvent::Kind::CloseRequest), 1);
    EXPECT_TRUE(kept->isVisible());

    RecordingProcedure grants;
    auto closed = HostDialog::Create(SmallDialog(), grants);
    QTimer::singleShot(0, [&] { closed->close(); });
    // Default close handling ends the run with CommandCancel as the code, yet no Command event is
    // recorded.
    EXPECT_EQ(closed->run(), widgets::CommandCancel);
    EXPECT_EQ(grants.count(ProcedureEvent::Kind::CloseRequest), 1);
    EXPECT_EQ(grants.count(ProcedureEvent::Kind::Command), 0) << "closing dismisses without a command";
}

TEST(DialogLifecycleTest, DefaultCommandDismissesWithItsId) {
    RecordingProcedure procedure;
    auto dialog = HostDialog::Create(SmallDialog(), procedure);
    // 1234 is no control of SmallDialog; an unhandled command still ends the run with its id as
    // the code.
    QTimer::singleShot(0, [&] { dialog->sendCommand(1234); });
    EXPECT_EQ(dialog->run(), 1234);
}

class PageInWindowTest : public testing::Test {
protected:
    // Builds a titled window whose notebook 101 gets one page, then creates a child dialog over
    // *window and sets it as that page's window. Events from setup and activation are cleared so
    // each test sees only its own.
    void SetUp() override {
        window = HostDialog::Create(Dialog(100, "Window", 300, 200, {"titlebar", "sysmenu", "dlgborder"},
                                          {Control(101, "NOTEBOOK", "", 10, 8, 280, 180, {"bottomtabs"})}),
                                   windowProcedure);
        widgets::Notebook* notebook = window->notebook(101);
        const int pageId = notebook->insertPage();
        page = HostDialog::CreateChild(Dialog(300, "", 200, 100, {"visible"},
                                              {Control(301, "ENTRY", "", 10, 50, 100, 8, {"margin", "tabstop"}),
                                               Control(302, "PUSHBUTTON", "Go", 10, 10, 40, 14, {"tabstop"})}),
                                       pageProcedure, *window);
        ASSERT_NE(page, nullptr);
        notebook->setPageWindow(pageId, page);
        ASSERT_TRUE(ShowAndActivate(*window));
        windowProcedure.events.clear();
        pageProcedure.events.clear();
    }

    RecordingProcedure windowProcedure;
    RecordingProcedure pageProcedure;
    std::unique_ptr<HostDialog> window;
    // Raw pointer on purpose: the page's lifetime follows window, as PageGoesWithItsWindow checks.
    HostDialog* page = nullptr;
};

TEST_F(PageInWindowTest, EscapeInAPageIsTheWindowsCancelCommand) {
    windowProcedure.swallowCommands = true;  // as a main window does
    ASSERT_TRUE(FocusOn(*page->entryField(301)));
    QTest::keyClick(page->entryField(301), Qt::Key_Escape);
    // Escape in the page's field reaches only the window procedure as its cancel command; the page
    // procedure records nothing.
    EXPECT_EQ(windowProcedure.events, std::vector<ProcedureEvent>{CommandEvent(widgets::CommandCancel)});
    EXPECT_TRUE(pageProcedure.events.empty());
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(PageInWindowTest, PageIgnoresCommandsByDefault) {
    // A click on button 302 reports command 302 to the page's own procedure; the page stays shown
    // and nothing reaches the window.
    QTest::mouseClick(page->pushButton(302), Qt::LeftButton);
    // The click may take the focus from the field first; that report is not the point.
    EXPECT_EQ(pageProcedure.count(ProcedureEvent::Kind::Command), 1);
    EXPECT_EQ(pageProcedure.events.back(), CommandEvent(302));
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(windowProcedure.events.empty());
}

TEST_F(PageInWindowTest, PageGoesWithItsWindow) {
    // QPointer clears itself when the object is destroyed, so it watches the page without owning
    // it; resetting window must destroy the page too, even while one of its fields holds focus.
    QPointer<HostDialog> watched(page);
    ASSERT_TRUE(FocusOn(*page->entryField(301)));
    window.reset();
    EXPECT_TRUE(watched.isNull());
}

}  // namespace
}  // namespace widgets_test
