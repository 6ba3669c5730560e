// Help in the main window with the program's own help file: F1 on a page's control or on
// a highlighted menu item, the three help commands, and help in the product information.
#include "shell/main_window.h"

#include <gtest/gtest.h>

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
#include "support/message_recorder.h"
#include "support/modal_watcher.h"
#include "support/qt_printers.h"
#include "support/row_name.h"
#include "support/temp_dir.h"
#include "support/test_profile.h"
#include "support/widget_input.h"

inline void PrintTo(const QUrl& url, std::ostream* out) { *out << url.toString().toStdString(); }

namespace {

using widgets::HostDialog;

class MainWindowHelpTest : public testing::Test {
protected:
    void SetUp() override {
        testing_support::ClearProfile();
        state.HelpInstance = CreateHelpInstance(state.InstallDirectory, collection.str());
        ASSERT_NE(state.HelpInstance, nullptr) << "no help file beside the staged program";
        window = CreateMainWindow(procedure);
        ASSERT_TRUE(testing_support::ShowAndActivate(*window));
    }

    void TearDown() override {
        window.reset();
        state.HelpInstance.reset();
    }

    QUrl shownPage() const {
        widgets::HelpWindow* help = state.HelpInstance->window();
        return help && help->isVisible() ? help->browser()->source() : QUrl();
    }
    QUrl panel(int number) const { return state.HelpInstance->urlForPanel(number); }

    QAction* menuItem(int id) const {
        for (QAction* each : window->menuBar()->findChildren<QAction*>())
            if (each->property("quorvelControlId").toInt() == id) return each;
        return nullptr;
    }

    testing_support::TempDir collection;
    testing_support::MessageRecorder messages;
    ProcessState state{QUORVEL_STAGE_DIR};
    MainWindowProcedure procedure{state, messages};
    std::unique_ptr<HostDialog> window;
};

TEST_F(MainWindowHelpTest, MainWindowIsAssociatedUntilItCloses) {
    EXPECT_TRUE(state.HelpInstance->isAssociated(*window));
    EXPECT_EQ(window->helpHandler(), state.HelpInstance.get());
    window->close();
    EXPECT_FALSE(state.HelpInstance->isAssociated(*window));
    EXPECT_EQ(window->helpHandler(), nullptr);
}

struct ControlHelp {
    const char* name;
    int pageIndex;
    int controlId;
    int panel;
};

void PrintTo(const ControlHelp& each, std::ostream* out) {
    *out << "control " << each.controlId << " of page " << each.pageIndex << ", panel " << each.panel;
}

class PageControlHelpTest : public MainWindowHelpTest, public testing::WithParamInterface<ControlHelp> {};

// The pages are dialogs of their own inside the window; their controls are found in the
// main window's row of the help table.
TEST_P(PageControlHelpTest, F1ShowsTheFocusedControlsPanel) {
    const ControlHelp& each = GetParam();
    widgets::Notebook* notebook = procedure.notebook();
    const int pageId = notebook->pageIds().at(static_cast<std::size_t>(each.pageIndex));
    notebook->turnToPage(pageId);
    auto* page = qobject_cast<HostDialog*>(notebook->pageWindow(pageId));
    ASSERT_NE(page, nullptr);
    QWidget* control = page->control(each.controlId);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(testing_support::FocusOn(*control));
    QTest::keyClick(control, Qt::Key_F1);
    ASSERT_FALSE(panel(each.panel).isEmpty());
    EXPECT_EQ(shownPage(), panel(each.panel));
}

INSTANTIATE_TEST_SUITE_P(Pages, PageControlHelpTest,
                         testing::Values(ControlHelp{"the template list", 0, 301, 10300},
                                         ControlHelp{"the class name", 1, 401, 10301},
                                         ControlHelp{"the display name", 1, 406, 10305},
                                         ControlHelp{"the author", 2, 501, 10310},
                                         ControlHelp{"the second compiler", 2, 505, 10314},
                                         ControlHelp{"the output directory", 2, 509, 10318}),
                         testing_support::ByRowName());

TEST_F(MainWindowHelpTest, F1ShowsTheHighlightedMenuItemsPanel) {
    QAction* part = menuItem(51);
    QAction* generate = menuItem(55);
    ASSERT_TRUE(part && generate);
    window->menuBar()->setActiveAction(part);
    ASSERT_TRUE(QTest::qWaitFor([&] { return part->menu()->isVisible(); }));
    part->menu()->setActiveAction(generate);
    QTest::keyClick(part->menu(), Qt::Key_F1);
    EXPECT_EQ(shownPage(), panel(10201));
    EXPECT_FALSE(part->menu()->isVisible()) << "asking for help closes the menu";
    EXPECT_TRUE(messages.boxes.empty()) << "help on Generate does not generate";
}

TEST_F(MainWindowHelpTest, HelpCommandsShowTheirPages) {
    window->sendCommand(CommandId::GeneralHelp);
    EXPECT_EQ(shownPage(), panel(10100));
    const QString generalHelp = state.HelpInstance->window()->browser()->toPlainText();

    window->sendCommand(CommandId::HelpIndex);
    ASSERT_NE(state.HelpInstance->window()->index(), nullptr);
    EXPECT_TRUE(state.HelpInstance->window()->index()->isVisible());

    window->sendCommand(CommandId::UsingHelp);
    EXPECT_TRUE(state.HelpInstance->window()->isVisible());
    const QString usingHelp = state.HelpInstance->window()->browser()->toPlainText();
    EXPECT_FALSE(usingHelp.isEmpty());
    EXPECT_NE(usingHelp, generalHelp) << "the general help is still shown";
}

TEST_F(MainWindowHelpTest, ProductInformationHasHelpOfItsOwn) {
    QUrl shownForClose;
    testing_support::ModalWatcher watcher(
        [&](QWidget& modal) {
            auto* dialog = qobject_cast<HostDialog*>(&modal);
            if (!dialog || dialog->id() != ResourceId::ProductInfoDialog) return false;
            QPushButton* close = dialog->pushButton(1);
            if (!testing_support::ShowAndActivate(*dialog) || !testing_support::FocusOn(*close)) return false;
            QTest::keyClick(close, Qt::Key_F1);
            shownForClose = shownPage();
            close->click();
            return true;
        },
        std::chrono::seconds(10));
    window->sendCommand(CommandId::ProductInfo);
    EXPECT_FALSE(watcher.timedOut());
    ASSERT_FALSE(panel(10320).isEmpty());
    EXPECT_EQ(shownForClose, panel(10320));
}

}  // namespace
