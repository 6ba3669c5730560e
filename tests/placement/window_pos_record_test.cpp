/*
 * Tests the 36-byte window position record: nine 4-byte little-endian fields in the order
 * stateFlags, height, width, y, x, behind, window, reserved1, reserved2. encode() writes them in
 * that order. Decode reads as many fields as the bytes cover, leaves the missing ones at zero and
 * ignores trailing bytes.
 */
#include "placement/window_pos_record.h"

#include <gtest/gtest.h>

namespace {

// Every field gets different bytes, so a swapped field or byte order shows up. For example, height
// 300 is 0x12C and encodes as 2C 01 00 00, and width -2 in two's complement gives FE FF FF FF.
TEST(WindowPosRecordTest, NineLittleEndianFieldsInOrder) {
    placement::WindowPosRecord record;
    record.stateFlags = 0x01020304;
    record.height = 300;
    record.width = -2;
    record.y = 0x11223344;
    record.x = -100;
    record.behind = 0xA1A2A3A4;
    record.window = 0x0B0C0D0E;
    record.reserved1 = 0x80000001;
    record.reserved2 = 0xFFFFFFFF;
    const std::string expected("\x04\x03\x02\x01"   // state flags
                               "\x2C\x01\x00\x00"   // height
                               "\xFE\xFF\xFF\xFF"   // width
                               "\x44\x33\x22\x11"   // y
                               "\x9C\xFF\xFF\xFF"   // x
                               "\xA4\xA3\xA2\xA1"   // behind
                               "\x0E\x0D\x0C\x0B"   // window
                               "\x01\x00\x00\x80"   // reserved
                               "\xFF\xFF\xFF\xFF",  // reserved
                               36);
    EXPECT_EQ(record.encode(), expected);

    // Decoding the expected bytes must give back every value, including the signed ones.
    const placement::WindowPosRecord back = placement::WindowPosRecord::Decode(expected);
    EXPECT_EQ(back.stateFlags, 0x01020304u);
    EXPECT_EQ(back.height, 300);
    EXPECT_EQ(back.width, -2);
    EXPECT_EQ(back.y, 0x11223344);
    EXPECT_EQ(back.x, -100);
    EXPECT_EQ(back.behind, 0xA1A2A3A4u);
    EXPECT_EQ(back.window, 0x0B0C0D0Eu);
    EXPECT_EQ(back.reserved1, 0x80000001u);
    EXPECT_EQ(back.reserved2, 0xFFFFFFFFu);
}

// y occupies bytes 12 to 15 and x bytes 16 to 19. A 20-byte prefix still holds x, a 16-byte prefix
// ends after y so x reads as 0, and extra bytes after the record change nothing.
TEST(WindowPosRecordTest, ShortRecordsReadWhatIsThere) {
    placement::WindowPosRecord record;
    record.y = 77;
    record.x = 88;
    std::string bytes = record.encode();
    EXPECT_EQ(placement::WindowPosRecord::Decode(bytes.substr(0, 20)).x, 88);
    EXPECT_EQ(placement::WindowPosRecord::Decode(bytes.substr(0, 16)).y, 77);
    EXPECT_EQ(placement::WindowPosRecord::Decode(bytes.substr(0, 16)).x, 0);
    EXPECT_EQ(placement::WindowPosRecord::Decode(bytes + "extra").x, 88);
}

}  // namespace
