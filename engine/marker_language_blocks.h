// Finding the bytes that matter to the marker language, "%%" and LF, 64 bytes at a time:
// each block's answers are the bits of a word, taken in order with a count of trailing
// zeros, so a search costs no call and does not branch on every byte or every '%'.
#pragma once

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
    std::uint64_t bitsAt(std::size_t block) const {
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

}  // namespace marker
