/*
 * Checks which notifications a dialog's controls report to its procedure, and when: focus loss
 * from entry fields, text changes as typed, selection changes by program and by user, radio
 * clicks, commands and help requests. The fixture creates FormTemplate with a procedure that
 * swallows commands, shows and activates it, focuses entry field 11 and clears the log, so every
 * test starts from the same state. Expectations compare recorded ProcedureEvent sequences, often
 * filtered by control id through controlEvents. Some hooks read dialog state from inside a
 * notification to show it is already updated when reported.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "widgets/help_request_handler.h"
#include "widgets/dialog_fixtures.h"
#include "support/qt_printers.h"
#include "support/widget_input.h"

namespace widgets_test {
namespace {

using testing_support::FocusOn;
using testing_support::ShowAndActivate;
using testing_support::TypeText;

class DialogNotificationsTest : public testing::Test {
protected:
    void SetUp() override {
        // Commands are swallowed so a button click leaves the dialog open for later assertions.
        procedure.swallowCommands = true;
        dialog = HostDialog::Create(FormTemplate(), procedure);
        ASSERT_TRUE(ShowAndActivate(*dialog));
        // Activation puts the focus into the first field; tests start from there.
        ASSERT_TRUE(FocusOn(*dialog->entryField(11)));
        // Clearing after focus setup drops activation and focus events so each test counts only
        // what it triggers.
        procedure.events.clear();
    }

    RecordingProcedure procedure;
    std::unique_ptr<HostDialog> dialog;
};

TEST_F(DialogNotificationsTest, EntryFieldReportsEveryLossOfFocus) {
    ASSERT_TRUE(FocusOn(*dialog->entryField(11)));
    // Two typed characters give two TextChanged reports; moving focus to 12 then adds one
    // LostFocus for 11.
    QTest::keyClicks(dialog->entryField(11), "ab");
    ASSERT_TRUE(FocusOn(*dialog->entryField(12)));
    EXPECT_EQ(procedure.controlEvents(11),
              (std::vector<ProcedureEvent>{ControlEvent(11, Notification::TextChanged),
                                           ControlEvent(11, Notification::TextChanged),
                                           ControlEvent(11, Notification::LostFocus)}));

    // Leaving the field again without a change still counts.
    procedure.events.clear();
    ASSERT_TRUE(FocusOn(*dialog->entryField(11)));
    ASSERT_TRUE(FocusOn(*dialog->entryField(12)));
    EXPECT_EQ(procedure.controlEvents(11), (std::vector<ProcedureEvent>{ControlEvent(11, Notification::LostFocus)}));
}

TEST_F(DialogNotificationsTest, TextLimitsHoldForTypingInEntryAndComboFields) {
    // Limit 8 on entry 12 and 4 on combo 13: typing past a limit is dropped, so "abcdefghij" ends
    // as "abcdefgh" and "Chart" as "Char".
    dialog->setTextLimit(12, 8);
    dialog->setTextLimit(13, 4);
    ASSERT_TRUE(FocusOn(*dialog->entryField(12)));
    QTest::keyClicks(dialog->entryField(12), "abcdefghij");
    EXPECT_EQ(dialog->itemText(12), "abcdefgh");
    ASSERT_TRUE(FocusOn(*dialog->comboBox(13)));
    QTest::keyClicks(dialog->comboBox(13)->lineEdit(), "Chart");
    EXPECT_EQ(dialog->itemText(13), "Char");
}

TEST_F(DialogNotificationsTest, TextCrossesTheWidgetBoundaryAsUtf8) {
    ASSERT_TRUE(FocusOn(*dialog->entryField(11)));
    // The text goes in as a QString and comes back from itemText as UTF-8; itemText(11, 3) yields
    // "Zoë", so the count is three characters, not three bytes.
    TypeText(*dialog->entryField(11), QString::fromUtf8("Zoë & Co"));
    EXPECT_EQ(dialog->itemText(11), "Zoë & Co");
    EXPECT_EQ(dialog->itemText(11, 3), "Zoë");
    // Ampersand and angle brackets read back unchanged, so item text is stored as written.
    dialog->setItemText(31, "Math & Statistics <b>");
    EXPECT_EQ(dialog->itemText(31), "Math & Statistics <b>");
    // Button 1 reads back with its tilde, so the marker stays in the stored text.
    EXPECT_EQ(dialog->itemText(1), "~OK");
}

TEST_F(DialogNotificationsTest, SelectingByProgramNotifiesBeforeTheCallReturns) {
    // Inserting into combo 14 leaves the selection at -1 and reports nothing.
    for (const char* text : {"one", "two", "three"}) dialog->insertItem(14, text);
    EXPECT_TRUE(procedure.events.empty()) << "insertion selects nothing";
    EXPECT_EQ(dialog->selectedItem(14), -1);

    std::vector<int> seenDuringTheCall;
    // The hook reads selectedItem during the notification; seeing 0 shows the selection is set
    // before the procedure hears of it, and the report arrives inside selectItem.
    procedure.onControl = [&](HostDialog& d, int id, Notification) { seenDuringTheCall.push_back(d.selectedItem(id)); };
    dialog->selectItem(14, 0);
    EXPECT_EQ(seenDuringTheCall, std::vector<int>{0});
    // Selecting the item that is selected already notifies again.
    dialog->selectItem(14, 0);
    EXPECT_EQ(seenDuringTheCall, (std::vector<int>{0, 0}));
    EXPECT_EQ(dialog->itemText(14), "one");
}

TEST_F(DialogNotificationsTest, SelectingInAnEmptyListNotifiesNothing) {
    // 14 is empty, so index 0 is out of range; in 15 after one insert, 1 is past the end and -1
    // asks for no selection. None of these calls reports or changes anything.
    dialog->selectItem(14, 0);
    dialog->selectItem(15, 0);
    dialog->insertItem(15, "only");
    dialog->selectItem(15, 1);
    dialog->selectItem(15, -1);
    EXPECT_TRUE(procedure.events.empty());
    EXPECT_EQ(dialog->selectedItem(14), -1);
    EXPECT_EQ(dialog->selectedItem(15), -1);
}

TEST_F(DialogNotificationsTest, ListBoxSelectionByProgramAndByUser) {
    for (const char* text : {"a", "b", "c"}) dialog->insertItem(15, text);
    EXPECT_EQ(dialog->itemCount(15), 3);
    dialog->selectItem(15, 1);
    EXPECT_EQ(procedure.controlEvents(), (std::vector<ProcedureEvent>{ControlEvent(15, Notification::SelectionChanged)}));
    EXPECT_EQ(dialog->selectedItem(15), 1);

    procedure.events.clear();
    QListWidget* list = dialog->listBox(15);
    // Clicks the centre of the third row's rectangle on the viewport, where list items take mouse
    // input.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(procedure.controlEvents(), (std::vector<ProcedureEvent>{ControlEvent(15, Notification::SelectionChanged)}));
    EXPECT_EQ(dialog->selectedItem(15), 2);
}

TEST_F(DialogNotificationsTest, ListBoxGettingTheFocusSelectsNothing) {
    for (const char* text : {"a", "b"}) dialog->insertItem(15, text);
    ASSERT_TRUE(FocusOn(*dialog->listBox(15)));
    // The only report is field 11's focus loss: focus on the list box selects no item.
    EXPECT_EQ(procedure.controlEvents(), (std::vector<ProcedureEvent>{ControlEvent(11, Notification::LostFocus)}));
    EXPECT_EQ(dialog->selectedItem(15), -1);
}

TEST_F(DialogNotificationsTest, DropDownListReportsTheUsersChoice) {
    for (const char* text : {"a", "b"}) dialog->insertItem(14, text);
    ASSERT_TRUE(FocusOn(*dialog->comboBox(14)));
    procedure.events.clear();
    // Down on the focused drop-down moves to an item and reports one SelectionChanged; GE 0
    // accepts whichever item it lands on.
    QTest::keyClick(dialog->comboBox(14), Qt::Key_Down);
    EXPECT_EQ(procedure.controlEvents(), (std::vector<ProcedureEvent>{ControlEvent(14, Notification::SelectionChanged)}));
    EXPECT_GE(dialog->selectedItem(14), 0);
}

TEST_F(DialogNotificationsTest, ComboEntryTextReportsEachChangeAsTyped) {
    for (const char* text : {"Database", "Dictionary"}) dialog->insertItem(13, text);
    EXPECT_EQ(dialog->itemText(13), "") << "insertion leaves the entry field empty";
    EXPECT_TRUE(procedure.events.empty());

    std::vector<std::string> texts;
    procedure.onControl = [&](HostDialog& d, int id, Notification n) {
        // Only text changes are logged, each with the combo's text as it reads at that moment.
        if (n == Notification::TextChanged) texts.push_back(d.itemText(id));
    };
    ASSERT_TRUE(FocusOn(*dialog->comboBox(13)));
    QTest::keyClicks(dialog->comboBox(13)->lineEdit(), "Dat");
    // No completion from the list: the text is exactly what was typed.
    EXPECT_EQ(texts, (std::vector<std::string>{"D", "Da", "Dat"}));

    // Picking an entry puts its text into the entry field, which reports the change.
    texts.clear();
    // Selecting item 1 writes "Dictionary" into the entry field, reported as one text change; the
    // list still holds both items.
    dialog->selectItem(13, 1);
    EXPECT_EQ(texts, std::vector<std::string>{"Dictionary"});
    EXPECT_EQ(dialog->comboBox(13)->count(), 2);
}

TEST_F(DialogNotificationsTest, RadioClickNotifiesButTheProgramsSelectionDoesNot) {
    // A user click on radio 22 reports Clicked and checks it.
    QTest::mouseClick(dialog->radioButton(22), Qt::LeftButton);
    EXPECT_EQ(procedure.controlEvents(22), (std::vector<ProcedureEvent>{ControlEvent(22, Notification::Clicked)}));
    EXPECT_TRUE(dialog->isChecked(22));

    procedure.events.clear();
    // A check made by the program reports nothing; checking 21 unchecks 22, so the two act as one
    // exclusive group.
    dialog->setChecked(21, true);
    EXPECT_TRUE(procedure.events.empty());
    EXPECT_TRUE(dialog->isChecked(21));
    EXPECT_FALSE(dialog->isChecked(22));
    // The program may clear a group entirely.
    dialog->setChecked(21, false);
    EXPECT_FALSE(dialog->isChecked(21));
    EXPECT_FALSE(dialog->isChecked(22));
}

TEST_F(DialogNotificationsTest, PushButtonSendsItsCommand) {
    QTest::mouseClick(dialog->pushButton(1), Qt::LeftButton);
    // The button takes the focus from the field, then reports the click.
    EXPECT_EQ(procedure.events, (std::vector<ProcedureEvent>{ControlEvent(11, Notification::LostFocus), CommandEvent(1)}));
}

// Logs the id of the window passed as active and the item id for each help request, so tests can
// compare both lists.
class RecordingHelp final : public widgets::HelpRequestHandler {
public:
    void helpRequested(HostDialog& activeWindow, int itemId) override {
        windows.push_back(activeWindow.id());
        items.push_back(itemId);
    }
    std::vector<int> windows;
    std::vector<int> items;
};

TEST_F(DialogNotificationsTest, HelpButtonAsksForHelpOnTheFocusedControl) {
    RecordingHelp help;
    dialog->setHelpHandler(&help);
    ASSERT_TRUE(FocusOn(*dialog->entryField(12)));
    // Button 3 asks for help on field 12, the control focused before the click, in window 400, and
    // records no command.
    QTest::mouseClick(dialog->pushButton(3), Qt::LeftButton);
    EXPECT_EQ(help.items, std::vector<int>{12});
    EXPECT_EQ(help.windows, std::vector<int>{400});
    EXPECT_EQ(procedure.count(ProcedureEvent::Kind::Command), 0) << "a help button sends no command";

    // F1 in the field makes a second request for the same control.
    QTest::keyClick(dialog->entryField(12), Qt::Key_F1);
    EXPECT_EQ(help.items, (std::vector<int>{12, 12}));
}

TEST_F(DialogNotificationsTest, FieldBeingEditedReportsItsFocusLossBeforeTheCloseRequest) {
    procedure.onCloseRequest = [](HostDialog&) {};  // stays open
    ASSERT_TRUE(FocusOn(*dialog->entryField(11)));
    QTest::keyClicks(dialog->entryField(11), "x");
    procedure.events.clear();
    dialog->close();
    // Closing makes the edited field report LostFocus first, then the close request; the empty
    // hook refuses, so the window stays and focus returns to 11.
    EXPECT_EQ(procedure.events, (std::vector<ProcedureEvent>{ControlEvent(11, Notification::LostFocus),
                                                             {ProcedureEvent::Kind::CloseRequest}}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->entryField(11)->hasFocus()) << "the focus comes back when the window stays";
}

TEST_F(DialogNotificationsTest, NothingIsReportedWhileTheDialogIsDestroyed) {
    ASSERT_TRUE(FocusOn(*dialog->entryField(11)));
    procedure.events.clear();
    // Destroying the dialog while field 11 holds focus must report nothing, not even that focus
    // loss.
    dialog.reset();
    EXPECT_TRUE(procedure.events.empty());
}

}  // namespace
}  // namespace widgets_test
