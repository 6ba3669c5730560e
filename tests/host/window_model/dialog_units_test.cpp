/*
 * Checks ControlPixelRect, which turns a control's rectangle in dialog units into pixels. x and
 * width use a quarter of the scale's character width, and y and height an eighth of its character
 * height. Edges round to the nearest pixel, halves up, and y is flipped to count from the dialog's
 * top rather than its bottom: at scale {8, 16}, y 0 with height 10 in a 100-unit dialog lands at
 * pixel 180.
 */
#include "host/window_model/dialog_units.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using host::ControlPixelRect;
using host::DialogUnitScale;
using host::PixelRect;

struct UnitCase {
    const char* name;
    DialogUnitScale scale;
    int x, y, cx, cy, dialogCy;
    PixelRect expected;
};

void PrintTo(const UnitCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class DialogUnitsTest : public testing::TestWithParam<UnitCase> {};

TEST_P(DialogUnitsTest, ConvertsAndFlips) {
    const UnitCase& c = GetParam();
    EXPECT_EQ(ControlPixelRect(c.x, c.y, c.cx, c.cy, c.dialogCy, c.scale), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogUnitsTest,
    testing::Values(
        // 8 pixels per character across and 16 down: 2 pixels per unit both ways.
        UnitCase{"NotebookOfTheMainWindow", {8, 16}, 10, 8, 400, 182, 200, {20, 20, 800, 364}},
        UnitCase{"AtTheBottomEdge", {8, 16}, 0, 0, 10, 10, 100, {0, 180, 20, 20}},
        UnitCase{"AtTheTopEdge", {8, 16}, 0, 90, 10, 10, 100, {0, 0, 20, 20}},
        // 7 / 4 and 15 / 8 pixels per unit: edges round to the nearest pixel, halves up.
        UnitCase{"FractionalScale", {7, 15}, 3, 2, 2, 4, 10, {5, 8, 4, 7}},
        UnitCase{"ReachingAboveTheTop", {8, 16}, 0, 95, 10, 10, 100, {0, -10, 20, 20}}),
    testing_support::ByRowName());

// Rounding edges rather than sizes keeps neighbours flush. With scale {7, 15}, the control below
// and the one above share the edge at y unit 10, and the control beside shares the edge at x unit
// 5.
TEST(DialogUnitsTest, ControlsThatTouchInUnitsTouchInPixels) {
    const DialogUnitScale scale{7, 15};
    const PixelRect lower = ControlPixelRect(0, 3, 5, 7, 40, scale);
    const PixelRect upper = ControlPixelRect(0, 10, 5, 7, 40, scale);
    const PixelRect beside = ControlPixelRect(5, 3, 5, 7, 40, scale);
    EXPECT_EQ(upper.y + upper.height, lower.y);
    EXPECT_EQ(lower.x + lower.width, beside.x);
}

TEST(DialogUnitsTest, QuarterAndEighthOfTheCharacterCell) {
    const DialogUnitScale scale{6, 13};
    // Four units across are one character width and eight down one character height, so they give
    // the scale's own 6 and 13.
    EXPECT_EQ(host::DialogUnitsToPixelsX(4, scale), 6);
    EXPECT_EQ(host::DialogUnitsToPixelsY(8, scale), 13);
    // Negative units scale the same way, so -4 gives -6.
    EXPECT_EQ(host::DialogUnitsToPixelsX(-4, scale), -6);
    EXPECT_EQ(host::DialogUnitsToPixelsY(0, scale), 0);
}

}  // namespace
