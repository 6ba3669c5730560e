/*
 * Checks that WindowPosRecord encodes to a fixed 36-byte string of nine four-byte little-endian
 * fields, and that Decode reads fields back from whole, truncated and overlong input.
 */
#include "shell/placement/window_pos_record.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPosRecordTest, NineLittleEndianFieldsInOrder) {
    WindowPosRecord record;
    record.stateFlags = 0x01020304;
    record.height = 300;
    record.width = -2;
    record.y = 0x11223344;
    record.x = -100;
    std::string bytes = record.encode();
    ASSERT_EQ(bytes.size(), 36u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x04\x03\x02\x01", 4));
    // Width -2 is stored in two's complement, so its four bytes are FE FF FF FF and the sign
    // survives the round trip.
    EXPECT_EQ(bytes.substr(8, 4), std::string("\xFE\xFF\xFF\xFF", 4));
    EXPECT_EQ(bytes.substr(12, 4), std::string("\x44\x33\x22\x11", 4));
    EXPECT_EQ(bytes.substr(16, 4), std::string("\x9C\xFF\xFF\xFF", 4));
    auto back = WindowPosRecord::Decode(bytes);
    EXPECT_EQ(back.x, -100);
    EXPECT_EQ(back.y, 0x11223344);
    EXPECT_EQ(back.height, 300);
}

TEST(WindowPosRecordTest, ShortRecordsReadWhatIsThere) {
    WindowPosRecord record;
    record.y = 77;
    record.x = 88;
    std::string bytes = record.encode();
    EXPECT_EQ(WindowPosRecord::Decode(bytes.substr(0, 20)).x, 88);
    EXPECT_EQ(WindowPosRecord::Decode(bytes.substr(0, 16)).y, 77);
    // Sixteen bytes stop just before x at offset 16, so y at offset 12 is still read and x falls
    // back to 0.
    EXPECT_EQ(WindowPosRecord::Decode(bytes.substr(0, 16)).x, 0);
    EXPECT_EQ(WindowPosRecord::Decode(bytes + "extra").x, 88);
}

}  // namespace
