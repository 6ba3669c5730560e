#include "placement/main_window_geometry.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

namespace {

std::string RecordAt(int x, int y, int width = 640, int height = 400) {
    placement::WindowPosRecord record;
    record.x = x;
    record.y = y;
    record.width = width;
    record.height = height;
    return record.encode();
}

struct OpeningCase {
    const char* name;
    std::optional<std::string> stored;
    placement::Screens screens;
    int width;
    int height;
    host::WindowPosition expected;
};

class OpeningPositionTest : public testing::TestWithParam<OpeningCase> {};

TEST_P(OpeningPositionTest, TakesTheRecordOrCentres) {
    const OpeningCase& each = GetParam();
    EXPECT_EQ(placement::OpeningPosition(each.stored, each.screens, each.width, each.height), each.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpeningPositionTest,
    testing::Values(
        OpeningCase{"NoRecordCentres", std::nullopt, {{0, 0, 1280, 800}}, 640, 400, {320, 200}},
        OpeningCase{"EmptyRecordCentres", std::string(), {{0, 0, 1280, 800}}, 640, 400, {320, 200}},
        // Odd differences: one pixel nearer the left and the bottom edge.
        OpeningCase{"OddDifferenceTruncates", std::nullopt, {{0, 0, 1281, 801}}, 640, 400, {320, 200}},
        // Larger than the screen: the halves of negative differences truncate toward zero.
        OpeningCase{"LargerThanScreen", std::nullopt, {{0, 0, 800, 600}}, 1001, 703, {-100, -51}},
        OpeningCase{"RecordCornerUsed", RecordAt(37, 51), {{0, 0, 1280, 800}}, 640, 400, {37, 51}},
        // Its size is the window's own, whatever the record says.
        OpeningCase{"RecordSizeIgnored", RecordAt(37, 51, 5, 7), {{0, 0, 1280, 800}}, 640, 400, {37, 51}},
        // A window that would barely show comes back onto the screen, wholly.
        OpeningCase{"OffScreenRecordMovedOnto", RecordAt(-300, 5000), {{0, 0, 1280, 800}}, 640, 400, {0, 400}},
        OpeningCase{"NearTheBottomRightCornerMovedOnto", RecordAt(1100, -280), {{0, 0, 1280, 800}}, 640, 400,
                    {640, 0}},
        // Half of it and its title bar showing is enough: the record's place stands.
        OpeningCase{"HalfShowingKept", RecordAt(960, -200), {{0, 0, 1280, 800}}, 640, 400, {960, -200}},
        OpeningCase{"TitleBarOffTheTopMovedDown", RecordAt(100, 420), {{0, 0, 1280, 800}}, 640, 400, {100, 400}},
        // On a second screen beside the first it stays; past both, the nearest takes it.
        OpeningCase{"OnTheSecondScreenKept", RecordAt(1500, 100), {{0, 0, 1280, 800}, {1280, 0, 1920, 1080}}, 640,
                    400, {1500, 100}},
        OpeningCase{"PastTheSecondScreenMovedOntoIt", RecordAt(3100, 100), {{0, 0, 1280, 800}, {1280, 0, 1920, 1080}},
                    640, 400, {2560, 100}},
        // Larger than the screen: its top-left corner on the screen.
        OpeningCase{"LargerThanTheScreenTopLeftOnIt", RecordAt(-900, -900), {{0, 0, 800, 600}}, 1001, 703,
                    {0, -103}},
        // Whatever bytes were read count, missing ones as zero.
        OpeningCase{"ShortRecordReadAsFarAsItGoes", RecordAt(37, 51).substr(0, 16), {{0, 0, 1280, 800}}, 640, 400,
                    {0, 51}},
        OpeningCase{"OneByteRecordIsNotCentred", std::string(1, '\x01'), {{0, 0, 1280, 800}}, 640, 400, {0, 0}},
        OpeningCase{"LongerRecordReadsItsFirstFields", RecordAt(37, 51) + "extra", {{0, 0, 1280, 800}}, 640, 400,
                    {37, 51}}),
    testing_support::ByRowName());

TEST(ClosingRecordTest, KeepsTheFrameAndZeroesTheHostsHandles) {
    const placement::WindowPosRecord record = placement::ClosingRecord({-12, 345, 640, 480});
    EXPECT_EQ(record.x, -12);
    EXPECT_EQ(record.y, 345);
    EXPECT_EQ(record.width, 640);
    EXPECT_EQ(record.height, 480);
    EXPECT_EQ(record.stateFlags, 0u);
    EXPECT_EQ(record.behind, 0u);
    EXPECT_EQ(record.window, 0u);
    EXPECT_EQ(record.reserved1, 0u);
    EXPECT_EQ(record.reserved2, 0u);

    const std::string bytes = record.encode();
    EXPECT_EQ(bytes, std::string("\0\0\0\0"           // state flags
                                 "\xE0\x01\0\0"       // height 480
                                 "\x80\x02\0\0"       // width 640
                                 "\x59\x01\0\0"       // y 345
                                 "\xF4\xFF\xFF\xFF"   // x -12
                                 "\0\0\0\0\0\0\0\0"   // behind, window
                                 "\0\0\0\0\0\0\0\0",  // reserved
                                 36));
    // The corner comes back where the next start looks for it.
    EXPECT_EQ(placement::OpeningPosition(bytes, {{0, 0, 1920, 1080}}, 640, 480), (host::WindowPosition{-12, 345}));
}

}  // namespace
