#include "host/text/code_page.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <utility>

namespace {

TEST(CodePageTest, TellsWellFormedUtf8FromEverythingElse) {
    const std::pair<std::string_view, bool> cases[] = {
        {"", true},
        {"plain ASCII", true},
        {"J\xC3\xBCrgen \xE2\x82\xAC \xF0\x9F\x98\x80", true},  // two, three and four bytes
        {"\x81", false},                                       // a continuation byte alone
        {"\xC3", false},                                       // cut short
        {"\xC3(", false},                                      // no continuation
        {"\xC0\xAF", false},                                   // overlong "/"
        {"\xED\xA0\x80", false},                               // a surrogate
        {"\xF4\x90\x80\x80", false},                           // above U+10FFFF
        {"Gr\x81\xE1" "e", false},                             // code page 437 "Grüße"
    };
    for (const auto& [bytes, valid] : cases) EXPECT_EQ(host::IsValidUtf8(bytes), valid) << testing::PrintToString(bytes);
}

TEST(CodePageTest, TextThatIsNotUtf8IsShownAsCodePage437) {
    EXPECT_EQ(host::DisplayTextAsUtf8("Gr\x81\xE1" "e"), "Gr\xC3\xBC\xC3\x9F" "e");           // ü ß
    EXPECT_EQ(host::DisplayTextAsUtf8("\xC9\xCD\xBB \x9E \xFB"), "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 \xE2\x82\xA7 \xE2\x88\x9A");  // ╔═╗ ₧ √
    EXPECT_EQ(host::DisplayTextAsUtf8("\xFF"), "\xC2\xA0") << "the last byte is the no-break space";
    EXPECT_EQ(host::DisplayTextAsUtf8("Z\xC3\xBC" "rich"), "Z\xC3\xBC" "rich") << "UTF-8 passes unchanged";
}

TEST(CodePageTest, EveryByteOfTheUpperHalfHasItsOwnCharacter) {
    std::set<char32_t> seen;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char32_t shown = host::Cp437CodePoint(static_cast<unsigned char>(byte));
        EXPECT_GE(shown, 0xA0u) << byte;
        seen.insert(shown);
    }
    EXPECT_EQ(seen.size(), 128u);
    EXPECT_EQ(host::Cp437CodePoint('A'), U'A');
}

}  // namespace
