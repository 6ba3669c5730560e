/*
 * Checks the text helpers. IsValidUtf8 refuses lone continuation bytes, cut-off characters,
 * overlong forms, surrogates and code points above U+10FFFF. DisplayTextAsUtf8 passes valid UTF-8
 * unchanged and reads any other text as code page 437, mapping each byte through Cp437CodePoint.
 */
#include "host/text/code_page.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <utility>

namespace {

struct Utf8Case {
    const char* name;
    std::string_view bytes;
    bool valid;
};

class CodePageTest : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(CodePageTest, TellsWellFormedUtf8FromEverythingElse) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(host::IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CodePageTest,
    ::testing::Values(Utf8Case{"empty text", "", true},
                      Utf8Case{"plain ASCII", "plain ASCII", true},
                      Utf8Case{"two three and four byte characters", "J\xC3\xBCrgen \xE2\x82\xAC \xF0\x9F\x98\x80", true},
                      Utf8Case{"a continuation byte alone", "\x81", false},
                      Utf8Case{"a character cut short", "\xC3", false},
                      Utf8Case{"no continuation", "\xC3(", false},
                      Utf8Case{"an overlong slash", "\xC0\xAF", false},
                      Utf8Case{"a surrogate", "\xED\xA0\x80", false},
                      Utf8Case{"above the last code point", "\xF4\x90\x80\x80", false},  // U+10FFFF
                      Utf8Case{"code page 437 text", "Gr\x81\xE1" "e", false}),        // "Grüße"
    testing_support::ByRowName());

TEST(CodePageTest, TextThatIsNotUtf8IsShownAsCodePage437) {
    // 0x81 cannot start a UTF-8 character, so the whole text is read as code page 437 rather than
    // only that byte.
    EXPECT_EQ(host::DisplayTextAsUtf8("Gr\x81\xE1" "e"), "Gr\xC3\xBC\xC3\x9F" "e");           // ü ß
    EXPECT_EQ(host::DisplayTextAsUtf8("\xC9\xCD\xBB \x9E \xFB"), "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 \xE2\x82\xA7 \xE2\x88\x9A");  // ╔═╗ ₧ √
    EXPECT_EQ(host::DisplayTextAsUtf8("\xFF"), "\xC2\xA0") << "the last byte is the no-break space";
    EXPECT_EQ(host::DisplayTextAsUtf8("Z\xC3\xBC" "rich"), "Z\xC3\xBC" "rich") << "UTF-8 passes unchanged";
}

TEST(CodePageTest, EveryByteOfTheUpperHalfHasItsOwnCharacter) {
    std::set<char32_t> seen;
    // All 128 upper-half bytes must give distinct code points at or above 0xA0, so none of them
    // falls into ASCII; 'A' still maps to itself.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char32_t shown = host::Cp437CodePoint(static_cast<unsigned char>(byte));
        EXPECT_GE(shown, 0xA0u) << byte;
        seen.insert(shown);
    }
    EXPECT_EQ(seen.size(), 128u);
    EXPECT_EQ(host::Cp437CodePoint('A'), U'A');
}

}  // namespace
