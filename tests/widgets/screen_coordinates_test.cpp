/*
 * Checks conversion between Qt screen rectangles, whose y runs down from the top, and host
 * WindowRects, which measure left and bottom from the screen's lower-left corner. The checks run
 * both ways, and a window is also moved by its lower-left corner.
 */
#include "widgets/screen_coordinates.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QWidget>

#include "support/qt_printers.h"
#include "support/row_name.h"

namespace {

using widgets::ToHostRect;
using widgets::ToQtTopLeft;

struct CoordinateCase {
    const char* name;
    QRect screen;
    QRect qt;
    host::WindowRect host;
};

void PrintTo(const CoordinateCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class ScreenCoordinatesTest : public testing::TestWithParam<CoordinateCase> {};

TEST_P(ScreenCoordinatesTest, ConvertsBothWays) {
    const CoordinateCase& c = GetParam();
    EXPECT_EQ(ToHostRect(c.qt, c.screen), c.host);
    EXPECT_EQ(ToQtTopLeft({c.host.left, c.host.bottom}, c.host.height, c.screen), c.qt.topLeft());
}

// On an 800x600 screen, a Qt rect at y 0 and 100 high ends at 100, so its host bottom is 600 - 100
// = 500.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenCoordinatesTest,
    testing::Values(
        CoordinateCase{"TopLeftCorner", {0, 0, 800, 600}, {0, 0, 200, 100}, {0, 500, 200, 100}},
        CoordinateCase{"BottomLeftCorner", {0, 0, 800, 600}, {0, 500, 200, 100}, {0, 0, 200, 100}},
        CoordinateCase{"ScreenNotAtTheOrigin", {1920, 100, 800, 600}, {1930, 600, 50, 50}, {10, 50, 50, 50}},
        CoordinateCase{"BelowTheScreen", {0, 0, 800, 600}, {-20, 650, 100, 100}, {-20, -150, 100, 100}}),
    testing_support::ByRowName());

TEST(ScreenCoordinatesWindowTest, MovesAWindowByItsLowerLeftCorner) {
    QWidget window;
    window.resize(120, 80);
    widgets::MoveWindowTo(window, {30, 40});
    const host::WindowRect placed = widgets::HostWindowRect(window);
    EXPECT_EQ(placed, (host::WindowRect{30, 40, 120, 80}));
    // QRect::bottom is the last pixel inside, hence the +1 on both sides: the frame ends 40 pixels
    // above the desktop's bottom edge.
    EXPECT_EQ(window.frameGeometry().bottom() + 1, widgets::DesktopGeometry().bottom() + 1 - 40);
}

}  // namespace
