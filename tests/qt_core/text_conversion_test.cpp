/*
 * Tests the text helpers between host strings and Qt. Host text marks a mnemonic with '~', Qt
 * marks it with '&' and doubles a literal '&', and the shown form drops the marker and undoubles.
 * The helpers also pass UTF-8 through QString unchanged and cut text by whole characters, never by
 * half of a UTF-16 pair.
 */
#include "qt_core/text_conversion.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/qt_printers.h"
#include "support/row_name.h"

namespace {

using qt_core::CutToCharacters;
using qt_core::FromQtMnemonicText;
using qt_core::ShownMnemonicText;
using qt_core::ToQtMnemonicText;

// One row: the host form, the Qt form and the text as shown.
struct MnemonicCase {
    const char* name;
    const char* host;
    const char* qt;
    const char* shown;
};

// Prints a row by its host text in gtest messages.
void PrintTo(const MnemonicCase& c, std::ostream* out) { *out << '"' << c.host << '"'; }

class MnemonicTextTest : public testing::TestWithParam<MnemonicCase> {};

// Conversion must work both ways, so every row is also a round trip.
TEST_P(MnemonicTextTest, ConvertsBothWays) {
    EXPECT_EQ(ToQtMnemonicText(GetParam().host), QString::fromUtf8(GetParam().qt));
    EXPECT_EQ(FromQtMnemonicText(QString::fromUtf8(GetParam().qt)), GetParam().host);
}

TEST_P(MnemonicTextTest, ShowsWithoutTheMarker) {
    EXPECT_EQ(ShownMnemonicText(QString::fromUtf8(GetParam().qt)), QString::fromUtf8(GetParam().shown));
}

// "~R&D" shows both rules at once: '~' becomes '&', the literal '&' becomes "&&", and the shown
// text is "R&D".
INSTANTIATE_TEST_SUITE_P(
    Cases, MnemonicTextTest,
    testing::Values(MnemonicCase{"a first letter", "~Generate", "&Generate", "Generate"},
                    MnemonicCase{"a letter inside", "Help ~Index...", "Help &Index...", "Help Index..."},
                    MnemonicCase{"an ampersand", "Math & Statistics", "Math && Statistics", "Math & Statistics"},
                    MnemonicCase{"a letter and an ampersand", "~R&D", "&R&&D", "R&D"},
                    MnemonicCase{"no mnemonic", "plain", "plain", "plain"},
                    MnemonicCase{"a letter beyond ASCII", "~Ünïcode", "&Ünïcode", "Ünïcode"},
                    MnemonicCase{"empty text", "", "", ""}),
    testing_support::ByRowName());

TEST(TextConversionTest, Utf8PassesUnchanged) {
    const std::string text = "Zoë — 日本 🙂";
    EXPECT_EQ(qt_core::ToUtf8(qt_core::ToQString(text)), text);
    // The length comes from the string_view, so an embedded NUL is kept: 3 characters, not 1.
    EXPECT_EQ(qt_core::ToQString(std::string_view("a\0b", 3)).size(), 3);
}

// The emoji is one character but two UTF-16 units. A cut at 2 keeps "a🙂", three QChars, rather
// than leaving half of the pair.
TEST(TextConversionTest, CutsByCharactersNeverHalfOfOne) {
    const QString text = QString::fromUtf8("a🙂bc");
    EXPECT_EQ(CutToCharacters(text, 0), "");
    EXPECT_EQ(CutToCharacters(text, 1), "a");
    EXPECT_EQ(CutToCharacters(text, 2), "a🙂");
    EXPECT_EQ(CutToCharacters(text, 3), "a🙂b");
    EXPECT_EQ(CutToCharacters(text, 99), "a🙂bc");
}

}  // namespace
