// The scanner with line ends, and the wide block reader held against the byte-by-byte
// one: delimiters, line ends and CRs at every offset of a block, across block edges, at
// the end of a text that may or may not be read past.
#include "engine/marker_language.h"
#include "engine/internal/marker_scan.h"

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
        LineCase{"", ""},
        LineCase{"\n", "E[\n]"},
        LineCase{"\r\n", "E[\r\n]"},
        LineCase{"a\r\nb\n", "L[a]E[\r\n]L[b]E[\n]"},
        LineCase{"Hello %%partname%%!\r\n", "L[Hello ]M[%%partname%%|-|partname]L[!]E[\r\n]"},
        LineCase{"%%upper(x)%%\n", "M[%%upper(x)%%|U|x]E[\n]"},
        // A marker never spans a line end: the opener is copied up to the line's end.
        LineCase{"%%a\nb%%\n", "U[%%a]E[\n]L[b]U[%%]E[\n]"},
        LineCase{"x%%\r\n%%y%%\n", "L[x]U[%%]E[\r\n]M[%%y%%|-|y]E[\n]"},
        LineCase{"%%\n", "U[%%]E[\n]"},
        LineCase{"%%%%\n", "M[%%%%|-|]E[\n]"},
        LineCase{"%%%\r\n", "U[%%%]E[\r\n]"},
        // Only a CR right before the LF belongs to the line end.
        LineCase{"a\rb\r\r\n", "L[a\rb\r]E[\r\n]"},
        LineCase{"\r", "L[\r]"},
        LineCase{"last\r", "L[last\r]"},
        LineCase{"%%a\r", "U[%%a\r]"},
        LineCase{"\r\r\n\n", "L[\r]E[\r\n]E[\n]"},
        // A marker's contents may hold a CR that is not before a LF.
        LineCase{"%%a\rb%%\r\n", "M[%%a\rb%%|-|a\rb]E[\r\n]"},
        LineCase{"open %%here", "L[open ]U[%%here]"}));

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

TEST(ScannerAgreementTest, DelimitersAndLineEndsAtBlockEdges) {
    auto at = [](std::size_t size, std::initializer_list<std::pair<std::size_t, const char*>> pieces) {
        std::string text(size, '-');
        for (auto [position, piece] : pieces) text.replace(position, std::string_view(piece).size(), piece);
        return text;
    };
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"opener across the first block edge", at(100, {{63, "%%"}, {80, "%%"}})},
        {"closer across the first block edge", at(100, {{10, "%%"}, {63, "%%"}})},
        {"three percents across the edge", at(100, {{62, "%%%"}, {90, "%%"}})},
        {"CR LF across the edge", at(100, {{10, "%%"}, {63, "\r\n"}, {70, "%%"}})},
        {"LF last in a block", at(128, {{0, "%%"}, {63, "\n"}, {64, "%%"}})},
        {"LF first in a block", at(128, {{62, "%%"}, {64, "\n"}})},
        {"text of exactly 64 ending in a delimiter", at(64, {{0, "%%"}, {62, "%%"}})},
        {"text of 65 ending in a delimiter", at(65, {{1, "%%"}, {63, "%%"}})},
        {"text of 65 ending in a percent", at(65, {{1, "%%"}, {64, "%"}})},
        {"text ending in CR", at(70, {{3, "%%"}, {69, "\r"}})},
        {"text ending in LF at 64", at(64, {{3, "%%"}, {63, "\n"}})},
        {"lines across three blocks", at(200, {{5, "%%a%%"}, {60, "\r\n"}, {62, "%%b"}, {127, "\n"}, {128, "%%%%"}})},
    };
    for (const auto& [what, text] : cases) ExpectScannersAgree(text, what);
}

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
