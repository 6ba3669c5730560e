/*
 * Tests the marker language's pieces against fixed tables and generated texts: ParseMarkerContents
 * splitting a marker's contents into a case modifier and a name, MarkerScanner cutting a text into
 * literal, marker and unclosed runs, FindDelimiter and the block-based DelimiterFinder locating
 * "%%" pairs, and AppendWithCase converting letters. Scanner rows are rendered by Describe into a
 * compact string and compared whole, while Describe also checks that the runs tile the input with
 * no gap or overlap. The DelimiterFinder is held against FindDelimiter at every start position,
 * both on a text whose memory ends with it and on a copy followed by readable percent bytes that
 * must never be reported.
 */
#include "engine/marker_language.h"
#include "engine/internal/marker_scan.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using marker::CaseModifier;
using marker::TextRun;

// One row of the contents table: name labels the row, contents is the text between the delimiters,
// and modifier and symbol are the expected split.
struct ContentsCase {
    const char* name;
    std::string contents;
    CaseModifier modifier;
    std::string symbol;
};

class ParseMarkerContentsTest : public ::testing::TestWithParam<ContentsCase> {};

TEST_P(ParseMarkerContentsTest, SplitsModifierAndName) {
    const ContentsCase& c = GetParam();
    // Both parts are checked, so a split that gets the modifier right but the name wrong, or the
    // reverse, fails.
    marker::MarkerParts parts = marker::ParseMarkerContents(c.contents);
    EXPECT_EQ(parts.modifier, c.modifier);
    EXPECT_EQ(parts.name, c.symbol);
}

// The rows show the rule: only the exact lowercase words "upper" or "lower" followed by at least
// one more byte select a modifier, and then the byte right after the word and the last byte are
// dropped. So "lowercase" gives Lower with "as": the 'c' after "lower" and the final 'e' go. With
// exactly six bytes, as "upper(", that one byte is both opener and closer and the name is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseMarkerContentsTest,
    ::testing::Values(ContentsCase{"a plain name", "partname", CaseModifier::None, "partname"},
                      ContentsCase{"empty contents", "", CaseModifier::None, ""},
                      ContentsCase{"spaces kept in a plain name", " part name ", CaseModifier::None, " part name "},
                      ContentsCase{"upper in parentheses", "upper(partname)", CaseModifier::Upper, "partname"},
                      ContentsCase{"lower in parentheses", "lower(partname)", CaseModifier::Lower, "partname"},
                      ContentsCase{"upper in brackets", "upper[partname]", CaseModifier::Upper, "partname"},
                      // Whatever the two enclosing bytes are, they are dropped.
                      ContentsCase{"upper in any enclosing bytes", "upperXpartnameY", CaseModifier::Upper, "partname"},
                      ContentsCase{"capitalised Upper is a plain name", "Upper(partname)", CaseModifier::None, "Upper(partname)"},
                      ContentsCase{"all capitals UPPER is a plain name", "UPPER(partname)", CaseModifier::None, "UPPER(partname)"},
                      ContentsCase{"lowercase is lower around as", "lowercase", CaseModifier::Lower, "as"},
                      // Too short for the modifier: a plain name.
                      ContentsCase{"upper alone is a plain name", "upper", CaseModifier::None, "upper"},
                      ContentsCase{"lower alone is a plain name", "lower", CaseModifier::None, "lower"},
                      // Exactly six bytes: the modifier with an empty name.
                      ContentsCase{"upper and an opener only", "upper(", CaseModifier::Upper, ""},
                      ContentsCase{"lower and a closer only", "lower)", CaseModifier::Lower, ""},
                      ContentsCase{"upper around nothing", "upper()", CaseModifier::Upper, ""},
                      ContentsCase{"upper around one letter", "upper(a)", CaseModifier::Upper, "a"},
                      ContentsCase{"upper around spaced text", "upper( a b )", CaseModifier::Upper, " a b "}),
    testing_support::ByRowName());

// A compact rendering of the runs: L[text] M[contents|modifier|name] U[text].
std::string Describe(std::string_view text) {
    std::string out;
    // The scanner is built without asking for line ends, so any LineEnd run it reports is a
    // failure below.
    marker::MarkerScanner scanner(text);
    TextRun run;
    // expectedOffset is where the next run must start; each run moves it on by its text length, so
    // a gap or overlap between runs shows as a mismatch.
    std::size_t expectedOffset = 0;
    while (scanner.next(run)) {
        // The runs must tile the input exactly.
        EXPECT_EQ(run.offset, expectedOffset) << "in " << text;
        // A run's text must equal the input's bytes at its offset.
        EXPECT_EQ(text.substr(run.offset, run.text.size()), run.text);
        expectedOffset += run.text.size();
        switch (run.kind) {
        case TextRun::Kind::Literal:
            // A literal run must hold at least one byte.
            EXPECT_FALSE(run.text.empty());
            out += "L[" + std::string(run.text) + "]";
            break;
        case TextRun::Kind::Marker: {
            // Modifiers print as U, L or -, so one row such as "M[upper(partname)|U|partname]"
            // pins contents, modifier and name together.
            const char* modifier = run.modifier == CaseModifier::Upper   ? "U"
                                   : run.modifier == CaseModifier::Lower ? "L"
                                                                         : "-";
            out += "M[" + std::string(run.contents) + "|" + modifier + "|" + std::string(run.name) + "]";
            break;
        }
        case TextRun::Kind::Unclosed:
            out += "U[" + std::string(run.text) + "]";
            break;
        case TextRun::Kind::LineEnd:
            ADD_FAILURE() << "a line end without line ends asked for, in " << text;
            break;
        }
    }
    // After the last run the offsets must have reached the end of the text, so a dropped trailing
    // run fails here; an empty text passes with no runs at all.
    EXPECT_EQ(expectedOffset, text.size()) << "in " << text;
    return out;
}

// One scanner row: the input text and its expected Describe rendering.
struct ScanCase {
    const char* name;
    std::string text;
    std::string runs;
};

class MarkerScannerTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(MarkerScannerTest, ReportsRunsInOrder) {
    EXPECT_EQ(Describe(GetParam().text), GetParam().runs);
}

// The rows show the scanning rules: single percents stay in literals, and an opener with no closer
// becomes one unclosed run reaching the end. For "a%%%%%%b" the opener at 1 closes at 3, giving an
// empty marker, and the "%%" at 5 finds no closer, so "U[%%b]" follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerScannerTest,
    ::testing::Values(
        ScanCase{"empty text", "", ""},
        ScanCase{"plain text", "plain text", "L[plain text]"},
        ScanCase{"a marker between text", "Hello %%partname%%!", "L[Hello ]M[partname|-|partname]L[!]"},
        ScanCase{"a marker with a modifier", "%%upper(partname)%%", "M[upper(partname)|U|partname]"},
        ScanCase{"an empty marker", "%%%%", "M[|-|]"},
        ScanCase{"two markers back to back", "%%category%%%%kind%%", "M[category|-|category]M[kind|-|kind]"},
        // The closer is the first "%%" after the opener's two bytes.
        ScanCase{"a percent starting the contents", "%%%x%%", "M[%x|-|%x]"},
        ScanCase{"an empty marker then a percent", "%%%%%", "M[|-|]L[%]"},
        ScanCase{"an empty marker then an unclosed one", "a%%%%%%b", "L[a]M[|-|]U[%%b]"},
        ScanCase{"single percents are text", "100% sure %", "L[100% sure %]"},
        ScanCase{"a lone percent", "%", "L[%]"},
        ScanCase{"a percent last", "x%", "L[x%]"},
        ScanCase{"a lone opener", "%%", "U[%%]"},
        ScanCase{"an opener and a percent", "%%%", "U[%%%]"},
        ScanCase{"text then an unclosed marker", "before %%open", "L[before ]U[%%open]"},
        ScanCase{"a marker then an unclosed one", "%%a%% and %%b", "M[a|-|a]L[ and ]U[%%b]"},
        // Line ends are ordinary bytes to the scanner.
        ScanCase{"a line feed inside a marker", "%%a\nb%%\n", "M[a\nb|-|a\nb]L[\n]"},
        ScanCase{"spaces inside a marker", "%% spaced name %%", "M[ spaced name |-| spaced name ]"}),
    testing_support::ByRowName());

// The s suffix keeps the embedded NULs in the string; NUL and 0xff must be ordinary bytes both in
// literals and in marker contents.
TEST(MarkerScannerTest, HandlesNulBytesAndHighBytes) {
    using namespace std::string_literals;
    EXPECT_EQ(Describe("a\0%%n\0m%%\xff"s), "L[a\0]M[n\0m|-|n\0m]L[\xff]"s);
}

// FindDelimiter gives the offset of the first "%%" starting at or after the position, or npos.
// Pairs may overlap, so "%%%%" from 1 gives 1; from 3 only one byte is left, and a start past the
// end, as 5 in "ab", gives npos.
TEST(FindDelimiterTest, FindsFirstPairAtOrAfterStart) {
    EXPECT_EQ(marker::FindDelimiter("", 0), std::string_view::npos);
    EXPECT_EQ(marker::FindDelimiter("%", 0), std::string_view::npos);
    EXPECT_EQ(marker::FindDelimiter("%a%%", 0), 2u);
    EXPECT_EQ(marker::FindDelimiter("%%%%", 1), 1u);
    EXPECT_EQ(marker::FindDelimiter("%%%%", 3), std::string_view::npos);
    EXPECT_EQ(marker::FindDelimiter("ab", 5), std::string_view::npos);
}

// Every position's answer from the block finder against the byte-by-byte search, for a
// text that may not be read past and for one with bytes after it that may (holding
// delimiters that must not be found).
void ExpectFinderAgrees(const std::string& text, const std::string& what) {
    // padded puts ReadAhead percent bytes after the text, so any position at or past the text's
    // end would look like a delimiter if those bytes were taken for text.
    const std::string padded = text + std::string(marker::DelimiterFinder::ReadAhead, '%');
    // inPlace may read only the text itself.
    marker::DelimiterFinder inPlace(text);
    // readingAhead sees the same text length but is told that ReadAhead bytes after it may be
    // read.
    marker::DelimiterFinder readingAhead(std::string_view(padded.data(), text.size()),
                                         marker::DelimiterFinder::ReadAhead);
    // from runs to one past text.size(), so starts at and beyond the end are checked too;
    // ASSERT_EQ ends the helper at the first disagreement.
    for (std::size_t from = 0; from <= text.size() + 1; ++from) {
        std::size_t expected = marker::FindDelimiter(text, from);
        ASSERT_EQ(inPlace.next(from), expected) << what << ", from " << from;
        ASSERT_EQ(readingAhead.next(from), expected) << what << " read ahead, from " << from;
    }
}

struct FinderCase {
    const char* name;
    std::string text;
};

// A text of `size` dashes with a percent at each of `positions`.
std::string PercentsAt(std::size_t size, std::initializer_list<std::size_t> positions) {
    // Every position must be below size, since the string's operator[] does no bounds check.
    std::string text(size, '-');
    for (std::size_t position : positions) text[position] = '%';
    return text;
}

class DelimiterFinderTest : public ::testing::TestWithParam<FinderCase> {};

TEST_P(DelimiterFinderTest, AgreesWithFindDelimiterEverywhere) {
    const FinderCase& c = GetParam();
    ExpectFinderAgrees(c.text, c.name);
}

// The rows put delimiters and lone percents at the last bytes of 16- and 64-byte spans and across
// the 63/64 and 127/128 edges, where a pair is split between two blocks; "only single percents"
// has no two adjacent percents, so every answer is npos.
INSTANTIATE_TEST_SUITE_P(
    Texts, DelimiterFinderTest,
    ::testing::Values(
        FinderCase{"empty", ""},
        FinderCase{"one percent", "%"},
        FinderCase{"one delimiter", "%%"},
        FinderCase{"three percents", "%%%"},
        FinderCase{"pairs overlap", "%%%%%"},
        FinderCase{"short text", "a%%b%c%%"},
        FinderCase{"delimiter in the last two bytes of 16", PercentsAt(16, {14, 15})},
        FinderCase{"delimiter in the last two bytes of 17", PercentsAt(17, {15, 16})},
        FinderCase{"percent last in 16, alone", PercentsAt(16, {15})},
        FinderCase{"delimiter across bytes 63 and 64", PercentsAt(100, {63, 64})},
        FinderCase{"delimiter across bytes 64 and 65 of 66", PercentsAt(66, {64, 65})},
        FinderCase{"percent last in a block of 65", PercentsAt(65, {64})},
        FinderCase{"delimiter ending 65 bytes", PercentsAt(65, {63, 64})},
        FinderCase{"delimiter ending 64 bytes", PercentsAt(64, {62, 63})},
        FinderCase{"delimiter ending 129 bytes", PercentsAt(129, {127, 128})},
        FinderCase{"delimiters in every block", PercentsAt(300, {0, 1, 63, 64, 127, 128, 200, 201, 298, 299})},
        FinderCase{"only single percents", PercentsAt(200, {1, 3, 5, 63, 65, 127, 129, 199})},
        FinderCase{"NUL and high bytes around", std::string("\0%%\xff%\0%%", 8)}),
    testing_support::ByRowName());

TEST(DelimiterFinderTest, AgreesOnTextsOfEveryLengthAndMix) {
    // Seed 99 makes the texts the same on every run.
    std::mt19937 random(99);
    for (std::size_t size = 0; size < 300; ++size) {
        for (int round = 0; round < 4; ++round) {
            std::string text(size, '-');
            // From no percents to mostly percents.
            for (char& c : text)
                if (random() % 4 < static_cast<unsigned>(round)) c = '%';
            ExpectFinderAgrees(text, "size " + std::to_string(size) + ", round " + std::to_string(round));
        }
    }
}

// The finder must answer from any start, not only from rising ones. Pairs sit at 150 and 162: from
// 155 it gives 162, from 0 it must still find 150, from 151 the lone '%' at 151 is skipped, and
// from 163 only one byte is left, giving npos.
TEST(DelimiterFinderTest, MovingBackwardsStillAnswers) {
    const std::string text = std::string(150, '-') + "%%" + std::string(10, '-') + "%%";
    marker::DelimiterFinder finder(text);
    EXPECT_EQ(finder.next(155), 162u);
    EXPECT_EQ(finder.next(0), 150u);
    EXPECT_EQ(finder.next(151), 162u);
    EXPECT_EQ(finder.next(163), std::string_view::npos);
}

TEST(CaseConversionTest, ChangesAsciiLettersOnly) {
    // Every byte value once; only the letters may change.
    std::string all;
    // Every byte value 0..255 goes through both conversions.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string upper;
    std::string lower;
    marker::AppendWithCase(upper, all, CaseModifier::Upper);
    marker::AppendWithCase(lower, all, CaseModifier::Lower);
    // The sizes must stay 256, so a conversion that drops or adds bytes fails before the per-byte
    // loop indexes past the end.
    ASSERT_EQ(upper.size(), 256u);
    ASSERT_EQ(lower.size(), 256u);
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        // Expected values shift only 'a'..'z' and 'A'..'Z' by 32, so bytes from 128 up, as in
        // UTF-8 text, stay as they are.
        char expectedUpper = (b >= 'a' && b <= 'z') ? static_cast<char>(b - 32) : c;
        char expectedLower = (b >= 'A' && b <= 'Z') ? static_cast<char>(b + 32) : c;
        EXPECT_EQ(upper[b], expectedUpper) << "byte " << b;
        EXPECT_EQ(lower[b], expectedLower) << "byte " << b;
    }
}

// AppendWithCase adds to the end of out without touching what is there, and None copies the value
// unchanged.
TEST(CaseConversionTest, AppendsAfterExistingTextAndLeavesItAlone) {
    std::string out = "keep:";
    marker::AppendWithCase(out, "MyPart", CaseModifier::Upper);
    marker::AppendWithCase(out, "|MyPart|", CaseModifier::Lower);
    marker::AppendWithCase(out, "MyPart", CaseModifier::None);
    EXPECT_EQ(out, "keep:MYPART|mypart|MyPart");
}

}  // namespace
