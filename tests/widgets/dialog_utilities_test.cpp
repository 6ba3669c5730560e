/*
 * Tests dialog window utilities on real windows: pruning system menu items and the title-bar
 * buttons tied to them, centring a dialog over its owner or the desktop, and fixed placement.
 * Positions are the frame's lower-left corner in host coordinates, read through HostWindowRect. A
 * frame exists only once a window is shown, so placement may wait for it; ShownAt polls until the
 * frame is wider than the client area and sits where expected. The limit cases take their expected
 * position from host::CentredOverOwner given the real frame, owner rectangle and desktop size.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <functional>

#include "host/window_model/centre_over_owner.h"
#include "widgets/dialog_utilities.h"
#include "widgets/screen_coordinates.h"
#include "widgets/dialog_fixtures.h"
#include "support/row_name.h"
#include "support/widget_input.h"

namespace widgets_test {
namespace {

using host::SystemCommand;
using widgets::HostWindowRect;

TEST(RemoveDisabledSystemMenuItemsTest, LeavesTheUsableCommandsAndTheirButtons) {
    RecordingProcedure procedure;
    // Main window with title bar, system menu, minimize button and dialog border, shown before
    // pruning so the live window is affected.
    auto dialog = HostDialog::Create(Dialog(100, "Main", 120, 60, {"titlebar", "sysmenu", "minbutton", "dlgborder"}, {}),
                                     procedure);
    ASSERT_TRUE(testing_support::ShowAndActivate(*dialog));
    // Per the checks below, hide, restore, size and maximize leave the menu while move, minimize,
    // close and the window list remain.
    widgets::RemoveDisabledSystemMenuItems(*dialog);

    const host::SystemMenu& menu = dialog->systemMenu();
    for (SystemCommand gone : {SystemCommand::Hide, SystemCommand::Restore, SystemCommand::Size, SystemCommand::Maximize}) {
        // Streaming the enum as int names the failing command in the message.
        EXPECT_FALSE(menu.attribute(gone)) << static_cast<int>(gone);
    }
    for (SystemCommand kept : {SystemCommand::Move, SystemCommand::Minimize, SystemCommand::Close, SystemCommand::WindowList}) {
        EXPECT_TRUE(menu.attribute(kept)) << static_cast<int>(kept);
    }
    // Title-bar buttons follow the menu: minimize and close keep their hints, maximize has none.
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
    // Deleting the Close item changes only the menu; applySystemMenu carries it to the window
    // flags, dropping the close button.
    dialog->systemMenu().deleteItem(SystemCommand::Close);
    dialog->applySystemMenu();
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Removing again finds nothing more to take away.
    widgets::RemoveDisabledSystemMenuItems(*dialog);
    const Qt::WindowFlags once = dialog->windowFlags();
    widgets::RemoveDisabledSystemMenuItems(*dialog);
    EXPECT_EQ(dialog->windowFlags(), once);
}

TEST(RemoveDisabledSystemMenuItemsTest, WindowKeepsItsPlace) {
    RecordingProcedure procedure;
    auto dialog = HostDialog::Create(Dialog(100, "Main", 120, 60, {"titlebar", "sysmenu", "minbutton", "dlgborder"}, {}),
                                     procedure);
    // Placed before pruning and showing; the corner 70,90 must survive both.
    dialog->placeAt({70, 90});
    widgets::RemoveDisabledSystemMenuItems(*dialog);
    ASSERT_TRUE(testing_support::ShowAndActivate(*dialog));
    QCoreApplication::processEvents();
    // Bottom is the frame's lower edge, so left and bottom together are the placed corner.
    const host::WindowRect placed = HostWindowRect(*dialog);
    EXPECT_EQ(placed.left, 70);
    EXPECT_EQ(placed.bottom, 90);
}

// Waits until the shown dialog has its frame and the frame is where it should be.
bool ShownAt(HostDialog& dialog, const std::function<host::WindowPosition(const host::WindowRect&)>& expected) {
    if (!testing_support::ShowAndActivate(dialog)) return false;
    // qWaitFor polls until true or its timeout; a frame wider than the client means the
    // decorations are in place, so expected(frame) works with the real frame size.
    return QTest::qWaitFor([&] {
        const host::WindowRect frame = HostWindowRect(dialog);
        return frame.width > dialog.width() && host::WindowPosition{frame.left, frame.bottom} == expected(frame);
    });
}

// The frame that a shown dialog has around it: none would make the tests below blind.
void ExpectAFrame(const HostDialog& dialog) {
    const host::WindowRect frame = HostWindowRect(dialog);
    EXPECT_GT(frame.width, dialog.width());
    EXPECT_GT(frame.height, dialog.height());
}

TEST(CentreOverOwnerWidgetTest, CentresOnTheDesktopWithoutAnOwner) {
    RecordingProcedure procedure;
    // No owner, so centring uses the desktop: with a screen 1024 wide and a frame 200 wide, left
    // is (1024 - 200) / 2 = 412.
    auto dialog = HostDialog::Create(Dialog(200, "Loading...", 120, 40, {"titlebar", "dlgborder"}, {}), procedure);
    widgets::CentreOverOwner(*dialog, nullptr);
    const host::ScreenSize screen = widgets::DesktopSize();
    EXPECT_TRUE(ShownAt(*dialog, [screen](const host::WindowRect& frame) {
        return host::WindowPosition{(screen.width - frame.width) / 2, (screen.height - frame.height) / 2};
    }));
    ExpectAFrame(*dialog);
    EXPECT_GT(HostWindowRect(*dialog).left, 0);
}

TEST(CentreOverOwnerWidgetTest, CentresOverTheOwnersWindowWithItsFrame) {
    RecordingProcedure procedure;
    auto owner = HostDialog::Create(Dialog(100, "Main", 300, 160, SecondaryFrame, {}), procedure);
    // The owner is placed and shown first so its frame rectangle is real when the dialog centres
    // over it.
    owner->placeAt({50, 60});
    ASSERT_TRUE(testing_support::ShowAndActivate(*owner));
    auto dialog = HostDialog::Create(Dialog(900, "Info", 100, 60, SecondaryFrame, {}), procedure, owner.get());
    EXPECT_EQ(dialog->owner(), owner.get());
    widgets::CentreOverOwner(*dialog, dialog->owner());

    const host::WindowRect ownerRect = HostWindowRect(*owner);
    EXPECT_TRUE(ShownAt(*dialog, [ownerRect](const host::WindowRect& frame) {
        // The offset uses the dialog's frame: an owner 400 wide at left 50 and a frame 140 wide
        // give 50 + (400 - 140) / 2 = 180.
        return host::WindowPosition{ownerRect.left + (ownerRect.width - frame.width) / 2,
                                    ownerRect.bottom + (ownerRect.height - frame.height) / 2};
    }));
    ExpectAFrame(*dialog);
    // And it stays there.
    const host::WindowRect shown = HostWindowRect(*dialog);
    // A short wait lets a late move after the frame arrives show up as a changed rectangle.
    QTest::qWait(20);
    EXPECT_EQ(HostWindowRect(*dialog), shown);
}

// Owners that bring the limits into play for a dialog of 100 x 60 dialog units.
struct OwnerCase {
    // Label printed by PrintTo so a failing row shows which owner case it was.
    const char* name;
    // Lower-left corner of the owner's frame in host coordinates.
    host::WindowPosition ownerCorner;
    int ownerWidth;   // dialog units
    int ownerHeight;  // dialog units
};

// gtest prints parameter values through PrintTo, so failures show the case name rather than raw
// bytes.
void PrintTo(const OwnerCase& c, std::ostream* out) { *out << c.name; }

class CentreOverOwnerLimitsTest : public testing::TestWithParam<OwnerCase> {};

TEST_P(CentreOverOwnerLimitsTest, LimitsApplyToTheDialogWithItsFrame) {
    const OwnerCase& c = GetParam();
    RecordingProcedure procedure;
    auto owner = HostDialog::Create(Dialog(100, "Main", c.ownerWidth, c.ownerHeight, SecondaryFrame, {}), procedure);
    owner->placeAt(c.ownerCorner);
    ASSERT_TRUE(testing_support::ShowAndActivate(*owner));
    auto dialog = HostDialog::Create(Dialog(900, "Info", 100, 60, SecondaryFrame, {}), procedure, owner.get());
    widgets::CentreOverOwner(*dialog, owner.get());
    const host::WindowRect ownerRect = HostWindowRect(*owner);
    const host::ScreenSize screen = widgets::DesktopSize();
    // The arithmetic has its own literal cases (centre_over_owner_test); this checks the wiring.
    EXPECT_TRUE(ShownAt(*dialog, [&](const host::WindowRect& frame) {
        // The expected position comes from the model function, given the actual frame, the owner
        // rectangle and the desktop size.
        return host::CentredOverOwner(frame, ownerRect, screen);
    }));
    ExpectAFrame(*dialog);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, CentreOverOwnerLimitsTest,
    testing::Values(OwnerCase{"narrower than the dialog", {200, 200}, 60, 200},
                    OwnerCase{"lower than the dialog", {200, 200}, 300, 30},
                    OwnerCase{"at the left edge of the screen", {0, 200}, 60, 200},
                    OwnerCase{"reaching above the screen", {200, 500}, 300, 60},
                    OwnerCase{"reaching past the right of the screen", {700, 200}, 200, 60},
                    OwnerCase{"in the bottom-left corner", {0, 0}, 40, 20}),
    testing_support::ByRowName());

TEST(PlacementTest, AFixedPlaceIsTheFramesLowerLeftCorner) {
    RecordingProcedure procedure;
    auto dialog = HostDialog::Create(Dialog(900, "Info", 100, 60, SecondaryFrame, {}), procedure);
    dialog->placeAt({70, 90});
    // The fixed place is the frame's corner, not the client area's.
    EXPECT_TRUE(ShownAt(*dialog, [](const host::WindowRect&) { return host::WindowPosition{70, 90}; }));
    ExpectAFrame(*dialog);
}

TEST(PlacementTest, ALaterPlaceWinsOverOneWaitingForTheFrame) {
    RecordingProcedure procedure;
    auto dialog = HostDialog::Create(Dialog(900, "Info", 100, 60, SecondaryFrame, {}), procedure);
    widgets::CentreOverOwner(*dialog, nullptr);
    // Shown, and placed again before the centring could be worked out with the frame.
    dialog->show();
    dialog->placeAt({30, 40});
    QTest::qWait(20);
    const host::WindowRect frame = HostWindowRect(*dialog);
    EXPECT_EQ((host::WindowPosition{frame.left, frame.bottom}), (host::WindowPosition{30, 40}));
}

TEST(PlacementTest, APlacementWaitingForTheFrameKeepsTheSizeItWasGiven) {
    // Centred by the size it had when centred; what grows later grows upwards.
    RecordingProcedure procedure;
    auto dialog = HostDialog::Create(Dialog(900, "Info", 100, 60, {"titlebar", "sysmenu", "dlgborder"}, {}),
                                     procedure);
    widgets::CentreOverOwner(*dialog, nullptr);
    // Size at centring time; attaching a menu below makes the window taller.
    const QSize centred = dialog->size();
    host::MenuTemplate menu;
    menu.id = 50;
    host::MenuItem item;
    item.id = 51;
    item.text = "~Part";
    menu.items = {item};
    ASSERT_NE(dialog->attachMenu(menu), nullptr);
    ASSERT_GT(dialog->height(), centred.height());
    const host::ScreenSize screen = widgets::DesktopSize();
    EXPECT_TRUE(ShownAt(*dialog, [&](const host::WindowRect& frame) {
        // Decoration height is frame minus client, and the vertical position uses the old client
        // height plus decorations: a screen 768 high, centred height 60 and 30 of decoration give
        // (768 - 90) / 2 = 339.
        const int frameHeight = frame.height - dialog->height();
        return host::WindowPosition{(screen.width - frame.width) / 2,
                                    (screen.height - (centred.height() + frameHeight)) / 2};
    }));
    ExpectAFrame(*dialog);
}

}  // namespace
}  // namespace widgets_test
