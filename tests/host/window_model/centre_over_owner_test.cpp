#include "host/window_model/centre_over_owner.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using host::CentredOverOwner;
using host::ScreenSize;
using host::WindowPosition;
using host::WindowRect;

struct CentreCase {
    const char* name;
    WindowRect dialog;  // only the size counts
    WindowRect owner;
    WindowPosition expected;
};

void PrintTo(const CentreCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

constexpr ScreenSize Screen{1024, 768};
constexpr WindowRect Desktop{0, 0, 1024, 768};

class CentreOverOwnerTest : public testing::TestWithParam<CentreCase> {};

TEST_P(CentreOverOwnerTest, PlacesTheDialog) {
    const CentreCase& c = GetParam();
    const WindowPosition placed = CentredOverOwner(c.dialog, c.owner, Screen);
    EXPECT_EQ(placed.left, c.expected.left);
    EXPECT_EQ(placed.bottom, c.expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CentreOverOwnerTest,
    testing::Values(
        CentreCase{"CentredOverOwner", {0, 0, 200, 100}, {100, 100, 600, 400}, {300, 250}},
        CentreCase{"CentredOnDesktop", {0, 0, 200, 100}, Desktop, {412, 334}},
        // Odd differences: one pixel nearer the owner's left and bottom edges.
        CentreCase{"OddHalvesFavourLeftAndBottom", {0, 0, 200, 100}, {100, 100, 601, 401}, {300, 250}},
        CentreCase{"WiderThanOwnerStaysEightInside", {0, 0, 700, 100}, {100, 100, 600, 400}, {108, 250}},
        // Top edge 14 pixels below the owner's: 86 + 500 = 600 - 14.
        CentreCase{"TallerThanOwnerTopFourteenBelow", {0, 0, 200, 500}, {100, 200, 600, 400}, {300, 86}},
        CentreCase{"OwnerOffTheLeftEdge", {0, 0, 200, 100}, {-300, 100, 400, 300}, {0, 200}},
        CentreCase{"OwnerOffTheRightAndTopEdges", {0, 0, 200, 100}, {900, 600, 400, 300}, {824, 668}},
        // The owner limit asks for 808, the screen's right edge wins.
        CentreCase{"ScreenLimitWinsOverOwnerLimit", {0, 0, 400, 100}, {800, 100, 200, 300}, {624, 200}},
        // Right and top edges stay on the screen, left and bottom go off it.
        CentreCase{"LargerThanScreen", {0, 0, 1200, 900}, Desktop, {-176, -132}}),
    testing_support::ByRowName());

TEST(CentreOverOwnerArithmeticTest, PositionsAreSixteenBitNumbers) {
    // 32600 + 300 does not fit in 16 bits: it wraps below the owner's left limit, which
    // then applies. The screen is wide enough not to interfere.
    const WindowPosition placed = CentredOverOwner({0, 0, 200, 100}, {32600, 0, 800, 300}, {40000, 1000});
    EXPECT_EQ(placed.left, 32608);
    EXPECT_EQ(placed.bottom, 100);
}

}  // namespace
