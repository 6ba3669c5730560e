/*
 * Converts dialog units to pixels through ScaleRounded, which works in 64 bits and rounds halves
 * upward by flooring (2·v·n + d) / 2d. ControlPixelRect converts edges and flips y from the
 * template's bottom-up measure.
 */
#include "host/window_model/dialog_units.h"

#include <cstdint>

namespace host {
namespace {

// value * numerator / denominator, rounded to the nearest integer (halves upwards).
int ScaleRounded(int value, int numerator, int denominator) {
    // For example, 3 units at width 7 give (42 + 4) / 8 = 5, that is 5.25 rounded down. Then -1
    // unit at width 2 gives (-4 + 4) / 8 = 0, that is -0.5 rounded up.
    const std::int64_t twice = 2 * static_cast<std::int64_t>(value) * numerator + denominator;
    const std::int64_t divisor = 2 * static_cast<std::int64_t>(denominator);
    std::int64_t quotient = twice / divisor;
    // C++ division truncates toward zero, so -9 / 8 gives -1; the decrement makes it -2, the floor
    // of -1.125.
    if (twice % divisor != 0 && twice < 0) --quotient;  // floor, also below zero
    return static_cast<int>(quotient);
}

}  // namespace

int DialogUnitsToPixelsX(int units, DialogUnitScale scale) { return ScaleRounded(units, scale.averageCharWidth, 4); }

int DialogUnitsToPixelsY(int units, DialogUnitScale scale) { return ScaleRounded(units, scale.charHeight, 8); }

PixelRect ControlPixelRect(int x, int y, int cx, int cy, int dialogCy, DialogUnitScale scale) {
    const int left = DialogUnitsToPixelsX(x, scale);
    const int right = DialogUnitsToPixelsX(x + cx, scale);
    // Template y counts up from the bottom. With dialogCy 100, y 10 and cy 20, the top edge is 70
    // units down and the bottom edge 90, before scaling.
    const int top = DialogUnitsToPixelsY(dialogCy - (y + cy), scale);
    const int bottom = DialogUnitsToPixelsY(dialogCy - y, scale);
    return {left, top, right - left, bottom - top};
}

}  // namespace host
