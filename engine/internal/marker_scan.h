// The marker language's scanner, inline where the expander runs it, and under it the
// search for the bytes that matter to the language, "%%" and LF, 64 bytes at a time:
// each block's answers are the bits of a word, taken in order with a count of trailing
// zeros, so a search costs no call and does not branch on every byte or every '%'.
#pragma once

#include "engine/marker_language.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace marker {

// Where the bytes that matter lie in a block of 64: bit i of delimiters is set when a "%%"
// starts at bytes[i], bit i of lineFeeds when bytes[i] is a LF. Both ways of finding them
// read bytes[0] to bytes[64]: the byte after the block decides whether its last byte
// starts a delimiter.
struct BlockBits {
    std::uint64_t delimiters;
    std::uint64_t lineFeeds;
};

// Byte by byte: the reference that the wide way is tested against, and the way on
// processors without SSE2.
struct PlainBlocks {
    static BlockBits Read(const char* bytes) {
        BlockBits bits{0, 0};
        for (int i = 0; i < 64; ++i) {
            bits.delimiters |= static_cast<std::uint64_t>(bytes[i] == '%' && bytes[i + 1] == '%') << i;
            bits.lineFeeds |= static_cast<std::uint64_t>(bytes[i] == '\n') << i;
        }
        return bits;
    }
};

#if defined(__SSE2__)
// Sixteen bytes per compare (SSE2 is part of every x86-64 processor): each compare gives
// a byte of all ones per match, and movemask packs their top bits into an integer.
struct WideBlocks {
    [[gnu::always_inline]] static BlockBits Read(const char* bytes) {
        const __m128i percent = _mm_set1_epi8('%');
        const __m128i lineFeed = _mm_set1_epi8('\n');
        std::uint64_t percents = 0;
        std::uint64_t lineFeeds = 0;
        // Written out four times, as the compiler does not unroll the loop by itself.
        auto part = [&](int index) {
            const __m128i read = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * index));
            percents |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(read, percent))))
                        << (16 * index);
            lineFeeds |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(read, lineFeed))))
                         << (16 * index);
        };
        part(0);
        part(1);
        part(2);
        part(3);
        // A delimiter starts at each '%' whose next byte is one too: the percents moved down
        // by one, with the byte after the block in the top bit.
        const std::uint64_t following = (percents >> 1) | (static_cast<std::uint64_t>(bytes[64] == '%') << 63);
        return {percents & following, lineFeeds};
    }
};
using FastBlocks = WideBlocks;
#else
using FastBlocks = PlainBlocks;
#endif

// Answers as FindDelimiter does, 64 positions at a time: the delimiters of a block are
// found together as the bits of a word, so the search costs no call and does not branch
// on every '%'. With lineEnds, a LF is an answer too, so that text holding many lines is
// searched once for both.
template <typename Blocks>
class BasicDelimiterFinder {
public:
    // Bytes after the text that a block's reads may take in when the caller lets them.
    static constexpr std::size_t ReadAhead = 64;

    // readableAfter: how many bytes after the text may be read (their values do not
    // matter); with ReadAhead or more, every block is read in place.
    explicit BasicDelimiterFinder(std::string_view text, std::size_t readableAfter = 0, bool lineEnds = false)
        : data_(text.data()), size_(text.size()), readAhead_(readableAfter >= ReadAhead),
          lineFeedMask_(lineEnds ? ~std::uint64_t{0} : 0) {}

    // The answers in the block of 64 bytes that starts at block, a multiple of 64 below
    // the text's size: bit i for block + i. Inline but for a text's last block.
    [[gnu::always_inline]] std::uint64_t bitsAt(std::size_t block) const {
        if (block + 65 > size_) return lastBitsAt(block);
        const BlockBits read = Blocks::Read(data_ + block);
        return read.delimiters | (read.lineFeeds & lineFeedMask_);
    }

    // Position of the first "%%" (or LF, with lineEnds) at or after from, or npos.
    // Cheapest when from moves forward through the text: a block is read once.
    std::size_t next(std::size_t from) {
        while (from < size_) {
            // Blocks start at multiples of 64 from the text's start.
            const std::size_t block = from & ~std::size_t{63};
            if (block != block_) {
                block_ = block;
                bits_ = bitsAt(block);
            }
            if (const std::uint64_t later = bits_ >> (from - block)) return from + std::countr_zero(later);
            from = block + 64;
        }
        return std::string_view::npos;
    }

private:
    // The last block: what lies past the text is read when that is allowed, from a copy
    // padded with zeros (neither '%' nor LF) when not, and never answered.
    [[gnu::noinline]] std::uint64_t lastBitsAt(std::size_t block) const {
        const std::size_t inText = size_ - block;  // 1 to 64
        if (readAhead_) {
            const BlockBits read = Blocks::Read(data_ + block);
            // A delimiter at the text's last byte would be closed by a byte past it.
            const std::uint64_t lastByte = std::uint64_t{1} << (inText - 1);
            const std::uint64_t kept = inText == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << inText) - 1;
            return ((read.delimiters & ~lastByte) | (read.lineFeeds & lineFeedMask_)) & kept;
        }
        char padded[80] = {};
        std::memcpy(padded, data_ + block, inText);
        const BlockBits read = Blocks::Read(padded);
        return read.delimiters | (read.lineFeeds & lineFeedMask_);
    }

    const char* data_;
    std::size_t size_;
    bool readAhead_;
    std::uint64_t lineFeedMask_;
    std::size_t block_ = std::string_view::npos;  // never a block's start
    std::uint64_t bits_ = 0;
};

using DelimiterFinder = BasicDelimiterFinder<FastBlocks>;

// The one scanner of the marker language: the expander, the template checks and the
// tests all read templates through it. Walks text from left to right and hands each
// run to visit, in order. A marker opens at the leftmost "%%" and closes at the next
// "%%" after it, so "%%%%" is a marker with empty contents; there is no escape. An
// opener without a closer makes the rest of the text (of the line, with line ends) one
// Unclosed run, which the expander copies literally. readableAfter as for the finder.
// Inline, and handing runs out rather than being asked for them, so that the expander's
// loop keeps its state in registers and each hand-over's kind is known where it is made.
template <typename Blocks, typename Visit>
[[gnu::always_inline]] inline void ScanRuns(std::string_view text, std::size_t readableAfter, LineEnds lineEnds,
                                            Visit&& visit) {
    constexpr std::size_t none = std::string_view::npos;
    BasicDelimiterFinder<Blocks> finder(text, readableAfter, lineEnds == LineEnds::EndRuns);
    const char* data = text.data();
    std::size_t position = 0;  // where the next run starts
    std::size_t open = none;   // the opener of a marker not closed yet
    // Forced inline: at each call the kind is a constant that settles visit's switch.
    auto hand = [&](TextRun::Kind kind, std::size_t end) __attribute__((always_inline)) {
        TextRun run;
        run.kind = kind;
        run.text = std::string_view(data + position, end - position);
        run.offset = position;
        if (kind == TextRun::Kind::Marker) {
            run.contents = std::string_view(data + position + 2, end - position - 4);
            const MarkerParts parts = ParseMarkerContents(run.contents);
            run.modifier = parts.modifier;
            run.name = parts.name;
        }
        position = end;
        visit(run);
    };
    // Only a delimiter or a LF (which the finder answers with line ends only) ends a run.
    // They are taken in order, block by block, each block's as the set bits of a word.
    std::size_t searchFrom = 0;  // answers before this are the second '%' of a delimiter
    for (std::size_t block = 0; block < text.size(); block += 64) {
        for (std::uint64_t bits = finder.bitsAt(block); bits != 0; bits &= bits - 1) {
            const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(bits));
            if (at < searchFrom) continue;
            if (data[at] == '\n') {
                // The line ends, and with it a marker still open. A CR right before the LF
                // belongs to the line end; at > position keeps the look back inside the text.
                const std::size_t contentEnd = at > position && data[at - 1] == '\r' ? at - 1 : at;
                if (contentEnd > position)
                    hand(open == none ? TextRun::Kind::Literal : TextRun::Kind::Unclosed, contentEnd);
                hand(TextRun::Kind::LineEnd, at + 1);
                open = none;
            } else if (open == none) {
                if (at > position) hand(TextRun::Kind::Literal, at);
                open = at;
                // A closer starts after the opener's two bytes, so "%%%" does not close itself.
                searchFrom = at + 2;
            } else {
                hand(TextRun::Kind::Marker, at + 2);
                open = none;
                searchFrom = at + 2;
            }
        }
    }
    if (position < text.size()) hand(open == none ? TextRun::Kind::Literal : TextRun::Kind::Unclosed, text.size());
}

// Position of the first "%%" at or after from, or npos: the plain search, kept as the
// reference for the block finder.
inline std::size_t FindDelimiter(std::string_view text, std::size_t from) {
    const char* data = text.data();
    const std::size_t size = text.size();
    while (from + 1 < size) {
        // The last byte cannot start a delimiter, so it is left out of the search.
        const void* hit = std::memchr(data + from, '%', size - 1 - from);
        if (!hit) break;
        std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
        if (data[at + 1] == '%') return at;
        from = at + 2;
    }
    return std::string_view::npos;
}

}  // namespace marker
