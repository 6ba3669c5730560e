// Which windows a running dialog blocks. Clicks go through the window system's path, as
// a user's do, so a window that a modal run blocks never sees them.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "widgets/dialog_fixtures.h"

namespace widgets_test {
namespace {

// Secondary-framed dialog with one push button 77, used for both owner and owned dialog so the
// owner's button can be clicked.
host::DialogTemplate WindowWithButton(int id) {
    return Dialog(id, "Window", 120, 60, SecondaryFrame,
                  {Control(77, "PUSHBUTTON", "Act", 10, 5, 40, 14, {"tabstop"})});
}

// Stands for the help window: a top-level window of its own that nobody owns.
class IndependentWindow {
public:
    // Shows a lone QPushButton with no parent as a top-level window of its own, counting clicks
    // through its clicked signal.
    IndependentWindow() : button_("Help page") {
        QObject::connect(&button_, &QPushButton::clicked, [this] { ++clicks_; });
        button_.resize(160, 60);
        button_.show();
    }
    // Answers whether the click reached the button.
    bool click() { return ClickThroughWindowSystem(button_, clicks_); }

    // Clicks the native QWindow at the widget's centre, mapped from global to window coordinates,
    // so the window system's modality blocking applies. Returns false when the top-level has no
    // native window yet; otherwise compares the referenced count before and after.
    static bool ClickThroughWindowSystem(QWidget& widget, const int& clicks) {
        const int before = clicks;
        QWindow* window = widget.window()->windowHandle();
        if (!window) return false;
        const QPoint centre = window->mapFromGlobal(widget.mapToGlobal(widget.rect().center()));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
        // Delivers queued events so the clicked signal has updated the count before the
        // comparison.
        QCoreApplication::processEvents();
        return clicks > before;
    }

private:
    QPushButton button_;
    int clicks_ = 0;
};

TEST(DialogModalityTest, WindowWithoutOwnerIsAnApplicationWindowThatBlocksNothing) {
    IndependentWindow help;
    RecordingProcedure procedure;
    bool ordinaryWindow = false, modal = true, helpTakesClicks = false;
    procedure.onInitialise = [](HostDialog& dialog) { dialog.postPrivateMessage(); };
    procedure.onPrivateMessage = [&](HostDialog& dialog) {
        ordinaryWindow = dialog.windowType() == Qt::Window && dialog.parentWidget() == nullptr;
        // Modal counts as either the QDialog modal flag or any window modality other than
        // NonModal.
        modal = dialog.isModal() || dialog.windowModality() != Qt::NonModal;
        // Clicked from inside the running loop, so the result shows whether the running window
        // blocks the help window.
        helpTakesClicks = help.click();
        dialog.dismiss(3);
    };
    EXPECT_EQ(HostDialog::Run(WindowWithButton(10), procedure), 3);
    EXPECT_TRUE(ordinaryWindow) << "a window type of its own, transient for nothing";
    EXPECT_FALSE(modal);
    EXPECT_TRUE(helpTakesClicks) << "the help window must take input while the window runs";
}

TEST(DialogModalityTest, OwnedDialogBlocksItsOwnerOnly) {
    IndependentWindow help;
    RecordingProcedure ownerProcedure, dialogProcedure;
    bool dialogType = false, keptWithOwner = false, helpTakesClicks = false, ownerTakesClicks = true;
    int ownerClicks = 0;
    dialogProcedure.onInitialise = [](HostDialog& dialog) { dialog.postPrivateMessage(); };
    dialogProcedure.onPrivateMessage = [&](HostDialog& dialog) {
        dialogType = dialog.windowType() == Qt::Dialog && dialog.windowModality() == Qt::WindowModal;
        keptWithOwner = dialog.parentWidget() == dialog.owner() && dialog.owner() != nullptr;
        helpTakesClicks = help.click();
        // The owner's button 77 is reached by casting owner() to HostDialog; with no owner,
        // ownerTakesClicks keeps its starting true and the last expectation fails.
        QPushButton* ownerButton = dialog.owner() ? static_cast<HostDialog*>(dialog.owner())->pushButton(77) : nullptr;
        if (ownerButton) {
            QObject::connect(ownerButton, &QPushButton::clicked, [&] { ++ownerClicks; });
            ownerTakesClicks = IndependentWindow::ClickThroughWindowSystem(*ownerButton, ownerClicks);
        }
        dialog.dismiss(5);
    };
    // Swallowing commands keeps the owner open should a click on its button get through.
    ownerProcedure.swallowCommands = true;
    ownerProcedure.onInitialise = [](HostDialog& dialog) { dialog.postPrivateMessage(); };
    ownerProcedure.onPrivateMessage = [&](HostDialog& owner) {
        EXPECT_EQ(HostDialog::Run(WindowWithButton(11), dialogProcedure, &owner), 5);
        owner.dismiss(6);
    };
    EXPECT_EQ(HostDialog::Run(WindowWithButton(10), ownerProcedure), 6);
    EXPECT_TRUE(dialogType) << "modal to its owner's window, not to the application";
    EXPECT_TRUE(keptWithOwner) << "the window manager keeps it with its owner";
    EXPECT_TRUE(helpTakesClicks) << "help stays usable while a dialog runs";
    EXPECT_FALSE(ownerTakesClicks) << "the owner waits for its dialog";
}

}  // namespace
}  // namespace widgets_test
