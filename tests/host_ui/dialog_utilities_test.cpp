/*
 * Checks two dialog helpers against real host dialogs. RemoveDisabledSystemMenuItems is expected
 * to take from the system menu the commands the dialog's frame does not support, together with
 * their title bar buttons. CentreOverOwner places a dialog in the middle of its owner, or of the
 * desktop when there is none. Each test builds a HostDialog from an in-memory template with a
 * RecordingProcedure, then reads the menu, the window flags or HostWindowRect. Places are given as
 * left and bottom, and some tests show the window and process events to prove that a place set
 * before showing survives.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "host/centre_over_owner.h"
#include "host/ui/dialog_utilities.h"
#include "host/ui/screen_coordinates.h"
#include "host_ui/dialog_fixtures.h"
#include "support/widget_input.h"

namespace host_ui_test {
namespace {

using host::SystemCommand;
using host::ui::HostWindowRect;

TEST(RemoveDisabledSystemMenuItemsTest, LeavesTheUsableCommandsAndTheirButtons) {
    RecordingProcedure procedure;
    // The style words list a minimize button but no maximize button or sizing border, so Size and
    // Maximize are expected gone while Minimize and its title bar button stay.
    auto dialog = HostDialog::Create(Dialog(100, "Main", 120, 60, {"titlebar", "sysmenu", "minbutton", "dlgborder"}, {}),
                                     procedure);
    ASSERT_TRUE(testing_support::ShowAndActivate(*dialog));
    host::ui::RemoveDisabledSystemMenuItems(*dialog);

    const host::SystemMenu& menu = dialog->systemMenu();
    for (SystemCommand gone : {SystemCommand::Hide, SystemCommand::Restore, SystemCommand::Size, SystemCommand::Maximize}) {
        // The command is streamed as a number so a failure names which one was left behind.
        EXPECT_FALSE(menu.attribute(gone)) << static_cast<int>(gone);
    }
    for (SystemCommand kept : {SystemCommand::Move, SystemCommand::Minimize, SystemCommand::Close, SystemCommand::WindowList}) {
        EXPECT_TRUE(menu.attribute(kept)) << static_cast<int>(kept);
    }
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(dialog->isVisible()) << "a shown window stays shown";
}

TEST(RemoveDisabledSystemMenuItemsTest, ClosingButtonGoesWithTheCloseCommand) {
    RecordingProcedure procedure;
    auto dialog = HostDialog::Create(Dialog(900, "Info", 120, 60, SecondaryFrame, {}), procedure);
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // The close button flag is read before and after applySystemMenu, so the window flags follow a
    // menu change only once it is applied.
    dialog->systemMenu().deleteItem(SystemCommand::Close);
    dialog->applySystemMenu();
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Removing again finds nothing more to take away.
    host::ui::RemoveDisabledSystemMenuItems(*dialog);
    const Qt::WindowFlags once = dialog->windowFlags();
    host::ui::RemoveDisabledSystemMenuItems(*dialog);
    // A second call must leave the flags exactly as the first one left them.
    EXPECT_EQ(dialog->windowFlags(), once);
}

TEST(RemoveDisabledSystemMenuItemsTest, WindowKeepsItsPlace) {
    RecordingProcedure procedure;
    auto dialog = HostDialog::Create(Dialog(100, "Main", 120, 60, {"titlebar", "sysmenu", "minbutton", "dlgborder"}, {}),
                                     procedure);
    // placeAt takes left and bottom; with {70, 90} the test expects left 70 and bottom 90 after
    // the menu change and after showing.
    dialog->placeAt({70, 90});
    host::ui::RemoveDisabledSystemMenuItems(*dialog);
    ASSERT_TRUE(testing_support::ShowAndActivate(*dialog));
    // Lets pending show and move events run, so a place reset by showing would be caught.
    QCoreApplication::processEvents();
    const host::WindowRect placed = HostWindowRect(*dialog);
    EXPECT_EQ(placed.left, 70);
    EXPECT_EQ(placed.bottom, 90);
}

TEST(CentreOverOwnerTest, CentresOnTheDesktopWithoutAnOwner) {
    RecordingProcedure procedure;
    auto dialog = HostDialog::Create(Dialog(200, "Loading...", 120, 40, {"titlebar", "dlgborder"}, {}), procedure);
    host::ui::CentreOverOwner(*dialog, nullptr);
    const host::WindowRect placed = HostWindowRect(*dialog);
    const host::WindowPosition expected =
        host::CentredOverOwner(placed, host::ui::DesktopRect(), host::ui::DesktopSize());
    EXPECT_EQ(placed.left, expected.left);
    EXPECT_EQ(placed.bottom, expected.bottom);
    // Rules out a pass where both sides agree on a degenerate place, such as left 0 from an empty
    // desktop rectangle.
    EXPECT_GT(placed.left, 0);
}

TEST(CentreOverOwnerTest, CentresOverTheOwnersWindowAndStaysThereWhenShown) {
    RecordingProcedure procedure;
    auto owner = HostDialog::Create(Dialog(100, "Main", 300, 160, SecondaryFrame, {}), procedure);
    owner->placeAt({50, 60});
    ASSERT_TRUE(testing_support::ShowAndActivate(*owner));
    auto dialog = HostDialog::Create(Dialog(900, "Info", 100, 60, SecondaryFrame, {}), procedure, owner.get());
    EXPECT_EQ(dialog->owner(), owner.get());
    host::ui::CentreOverOwner(*dialog, dialog->owner());

    const host::WindowRect ownerRect = HostWindowRect(*owner);
    const host::WindowRect placed = HostWindowRect(*dialog);
    // For example, an owner at left 50 that is 300 wide with a dialog 100 wide gives 50 + (300 -
    // 100) / 2 = 150; integer division drops the half when the widths differ by an odd amount.
    EXPECT_EQ(placed.left, ownerRect.left + (ownerRect.width - placed.width) / 2);
    EXPECT_EQ(placed.bottom, ownerRect.bottom + (ownerRect.height - placed.height) / 2);

    ASSERT_TRUE(testing_support::ShowAndActivate(*dialog));
    QCoreApplication::processEvents();
    const host::WindowRect shown = HostWindowRect(*dialog);
    EXPECT_EQ(shown.left, placed.left);
    EXPECT_EQ(shown.bottom, placed.bottom);
}

}  // namespace
}  // namespace host_ui_test
