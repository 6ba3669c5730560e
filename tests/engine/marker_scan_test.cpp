// The scanner with line ends, and the wide block reader held against the byte-by-byte
// one: delimiters, line ends and CRs at every offset of a block, across block edges, at
// the end of a text that may or may not be read past.
#include "engine/marker_language.h"
#include "engine/internal/marker_scan.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using marker::CaseModifier;
using marker::LineEnds;
using marker::TextRun;

const char* KindName(TextRun::Kind kind) {
    switch (kind) {
        case TextRun::Kind::Literal: return "L";
        case TextRun::Kind::Marker: return "M";
        case TextRun::Kind::Unclosed: return "U";
        case TextRun::Kind::LineEnd: return "E";
    }
    return "?";
}

// Every run as KIND[text], markers with |modifier|name, checking that the runs tile the
// text and that no literal is empty.
template <typename Blocks>
std::string Runs(std::string_view text, LineEnds lineEnds, std::size_t readableAfter = 0) {
    std::string out;
    std::size_t expectedOffset = 0;
    marker::ScanRuns<Blocks>(text, readableAfter, lineEnds, [&](const TextRun& run) {
        EXPECT_EQ(run.offset, expectedOffset);
        EXPECT_EQ(run.text.data(), text.data() + run.offset);
        EXPECT_FALSE(run.text.empty());
        expectedOffset += run.text.size();
        out += KindName(run.kind);
        out += "[" + std::string(run.text);
        if (run.kind == TextRun::Kind::Marker) {
            out += run.modifier == CaseModifier::Upper ? "|U|" : run.modifier == CaseModifier::Lower ? "|L|" : "|-|";
            out += std::string(run.name);
        }
        out += "]";
    });
    EXPECT_EQ(expectedOffset, text.size());
    return out;
}

struct LineCase {
    const char* name;
    std::string text;
    std::string runs;
};

class LineEndScanTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineEndScanTest, EachLineIsScannedByItself) {
    EXPECT_EQ(Runs<marker::FastBlocks>(GetParam().text, LineEnds::EndRuns), GetParam().runs);
    EXPECT_EQ(Runs<marker::PlainBlocks>(GetParam().text, LineEnds::EndRuns), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEndScanTest,
    ::testing::Values(
        LineCase{"empty text", "", ""},
        LineCase{"a lone LF", "\n", "E[\n]"},
        LineCase{"a lone CR LF", "\r\n", "E[\r\n]"},
        LineCase{"lines ending in CR LF and LF", "a\r\nb\n", "L[a]E[\r\n]L[b]E[\n]"},
        LineCase{"a marker in a line", "Hello %%partname%%!\r\n", "L[Hello ]M[%%partname%%|-|partname]L[!]E[\r\n]"},
        LineCase{"a marker with a modifier", "%%upper(x)%%\n", "M[%%upper(x)%%|U|x]E[\n]"},
        // A marker never spans a line end: the opener is copied up to the line's end.
        LineCase{"an opener stops at the line end", "%%a\nb%%\n", "U[%%a]E[\n]L[b]U[%%]E[\n]"},
        LineCase{"an opener then a marker on the next line", "x%%\r\n%%y%%\n", "L[x]U[%%]E[\r\n]M[%%y%%|-|y]E[\n]"},
        LineCase{"a lone opener on a line", "%%\n", "U[%%]E[\n]"},
        LineCase{"an empty marker on a line", "%%%%\n", "M[%%%%|-|]E[\n]"},
        LineCase{"an opener and a percent on a line", "%%%\r\n", "U[%%%]E[\r\n]"},
        // Only a CR right before the LF belongs to the line end.
        LineCase{"CRs before the CR LF are text", "a\rb\r\r\n", "L[a\rb\r]E[\r\n]"},
        LineCase{"a lone CR", "\r", "L[\r]"},
        LineCase{"a CR last", "last\r", "L[last\r]"},
        LineCase{"an unclosed marker ending in CR", "%%a\r", "U[%%a\r]"},
        LineCase{"a CR then CR LF then LF", "\r\r\n\n", "L[\r]E[\r\n]E[\n]"},
        // A marker's contents may hold a CR that is not before a LF.
        LineCase{"a CR inside a marker", "%%a\rb%%\r\n", "M[%%a\rb%%|-|a\rb]E[\r\n]"},
        LineCase{"an unclosed marker at the end", "open %%here", "L[open ]U[%%here]"}),
    testing_support::ByRowName());

TEST(LineEndScanTest, WithoutLineEndsALfIsAnOrdinaryByte) {
    EXPECT_EQ(Runs<marker::FastBlocks>("%%a\nb%%\r\n", LineEnds::Ordinary), "M[%%a\nb%%|-|a\nb]L[\r\n]");
    EXPECT_EQ(Runs<marker::FastBlocks>("x\r\n", LineEnds::Ordinary), "L[x\r\n]");
}

TEST(LineEndScanTest, TheRunsOfMarkerScannerAreThoseOfScanRuns) {
    const std::string text = "a %%b%% c\n%%upper(d)%% %%e\r\n%%";
    for (LineEnds lineEnds : {LineEnds::Ordinary, LineEnds::EndRuns}) {
        marker::MarkerScanner scanner(text, lineEnds);
        std::vector<TextRun> pulled;
        for (TextRun run; scanner.next(run);) pulled.push_back(run);
        std::vector<TextRun> pushed;
        marker::ScanRuns<marker::FastBlocks>(text, 0, lineEnds, [&](const TextRun& run) { pushed.push_back(run); });
        ASSERT_EQ(pulled.size(), pushed.size());
        for (std::size_t i = 0; i < pulled.size(); ++i) {
            EXPECT_EQ(pulled[i].kind, pushed[i].kind) << "run " << i;
            EXPECT_EQ(pulled[i].text, pushed[i].text) << "run " << i;
            EXPECT_EQ(pulled[i].name, pushed[i].name) << "run " << i;
        }
    }
}

// The wide reader against the byte-by-byte one, for one block's 65 bytes.
void ExpectSameBlockBits(const char* bytes, const std::string& what) {
    const marker::BlockBits plain = marker::PlainBlocks::Read(bytes);
    const marker::BlockBits fast = marker::FastBlocks::Read(bytes);
    EXPECT_EQ(fast.delimiters, plain.delimiters) << what;
    EXPECT_EQ(fast.lineFeeds, plain.lineFeeds) << what;
}

TEST(BlockBitsTest, WideAndPlainAgreeAtEveryOffset) {
    // Bytes that look alike to a careless compare: '%' is 0x25, LF 0x0A, and their
    // neighbours and high-bit twins.
    const char tricky[] = {'%', '\n', '\r', '\0', '$', '&', '\x0b', '\x09', '\xa5', '\x8a', 'a'};
    for (std::size_t at = 0; at < 65; ++at) {
        for (char first : tricky) {
            for (char second : {'%', '\n', '-'}) {
                std::string block(65, '-');
                block[at] = first;
                if (at + 1 < 65) block[at + 1] = second;
                ExpectSameBlockBits(block.data(), "offset " + std::to_string(at) + " byte " +
                                                      std::to_string(static_cast<unsigned char>(first)));
            }
        }
    }
    // Only the 65th byte decides whether the last one starts a delimiter.
    std::string closing(64, '-');
    closing += "%%";
    closing[63] = '%';
    EXPECT_EQ(marker::FastBlocks::Read(closing.data()).delimiters, std::uint64_t{1} << 63);
    EXPECT_EQ(marker::PlainBlocks::Read(closing.data()).delimiters, std::uint64_t{1} << 63);
}

TEST(BlockBitsTest, WideAndPlainAgreeOnRandomBlocks) {
    std::mt19937 random(7);
    const char alphabet[] = {'%', '%', '%', '\n', '\r', 'x', '\0', '\xa5'};
    for (int round = 0; round < 5000; ++round) {
        char block[65];
        for (char& c : block) c = alphabet[random() % sizeof alphabet];
        ExpectSameBlockBits(block, "round " + std::to_string(round));
    }
}

// A text scanned in place (nothing after it may be read) and from a copy followed by
// bytes that may be read and would change the answer if they were taken for text.
void ExpectScannersAgree(const std::string& text, const std::string& what) {
    for (LineEnds lineEnds : {LineEnds::Ordinary, LineEnds::EndRuns}) {
        const std::string expected = Runs<marker::PlainBlocks>(text, lineEnds);
        EXPECT_EQ(Runs<marker::FastBlocks>(text, lineEnds), expected) << what;
        for (char after : {'%', '\n'}) {
            const std::string padded = text + std::string(marker::DelimiterFinder::ReadAhead, after);
            const std::string_view view(padded.data(), text.size());
            EXPECT_EQ(Runs<marker::FastBlocks>(view, lineEnds, marker::DelimiterFinder::ReadAhead), expected)
                << what << ", read ahead over " << (after == '%' ? "percents" : "line feeds");
            EXPECT_EQ(Runs<marker::PlainBlocks>(view, lineEnds, marker::DelimiterFinder::ReadAhead), expected)
                << what << ", plain, read ahead";
        }
    }
}

// A text of `size` dashes with each piece written over it at its position.
std::string PiecesAt(std::size_t size, std::initializer_list<std::pair<std::size_t, const char*>> pieces) {
    std::string text(size, '-');
    for (auto [position, piece] : pieces) text.replace(position, std::string_view(piece).size(), piece);
    return text;
}

struct AgreementCase {
    const char* name;
    std::string text;
};

class ScannerAgreementTest : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(ScannerAgreementTest, DelimitersAndLineEndsAtBlockEdges) {
    ExpectScannersAgree(GetParam().text, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ScannerAgreementTest,
    ::testing::Values(
        AgreementCase{"opener across the first block edge", PiecesAt(100, {{63, "%%"}, {80, "%%"}})},
        AgreementCase{"closer across the first block edge", PiecesAt(100, {{10, "%%"}, {63, "%%"}})},
        AgreementCase{"three percents across the edge", PiecesAt(100, {{62, "%%%"}, {90, "%%"}})},
        AgreementCase{"CR LF across the edge", PiecesAt(100, {{10, "%%"}, {63, "\r\n"}, {70, "%%"}})},
        AgreementCase{"LF last in a block", PiecesAt(128, {{0, "%%"}, {63, "\n"}, {64, "%%"}})},
        AgreementCase{"LF first in a block", PiecesAt(128, {{62, "%%"}, {64, "\n"}})},
        AgreementCase{"text of exactly 64 ending in a delimiter", PiecesAt(64, {{0, "%%"}, {62, "%%"}})},
        AgreementCase{"text of 65 ending in a delimiter", PiecesAt(65, {{1, "%%"}, {63, "%%"}})},
        AgreementCase{"text of 65 ending in a percent", PiecesAt(65, {{1, "%%"}, {64, "%"}})},
        AgreementCase{"text ending in CR", PiecesAt(70, {{3, "%%"}, {69, "\r"}})},
        AgreementCase{"text ending in LF at 64", PiecesAt(64, {{3, "%%"}, {63, "\n"}})},
        AgreementCase{"lines across three blocks", PiecesAt(200, {{5, "%%a%%"}, {60, "\r\n"}, {62, "%%b"}, {127, "\n"}, {128, "%%%%"}})}),
    testing_support::ByRowName());

TEST(ScannerAgreementTest, EveryLengthAndMix) {
    std::mt19937 random(99);
    const char alphabet[] = {'%', '%', '\n', '\r', 'u', 'p', 'e', 'r', '(', ')', '-'};
    for (std::size_t size = 0; size < 260; ++size) {
        for (int round = 0; round < 6; ++round) {
            std::string text(size, '-');
            // From no special bytes to nearly all of them.
            for (char& c : text)
                if (random() % 6 < static_cast<unsigned>(round)) c = alphabet[random() % sizeof alphabet];
            ExpectScannersAgree(text, "size " + std::to_string(size) + ", round " + std::to_string(round));
        }
    }
}

}  // namespace
