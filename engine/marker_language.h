// The marker language of template text and file names. A marker is "%%contents%%";
// contents that begin with "upper" or "lower" ask for a case-converted value, e.g.
// "%%upper(partname)%%". The scanner is shared by the expander and by anything that
// wants to inspect a template (unclosed openers, names in use).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace marker {

enum class CaseModifier { None, Upper, Lower };

struct MarkerParts {
    CaseModifier modifier = CaseModifier::None;
    std::string_view name;
};

// Splits a marker's contents (the bytes between its delimiters) into modifier and name.
//  - Contents beginning with "upper"/"lower" (case-sensitive) and at least 6 bytes long carry
//    the modifier; the name is what lies between the 6th and the last byte, whatever those
//    two bytes are, so "upper(x)" and "upper[x]" both name x, and exactly 6 bytes name "".
//  - Contents of exactly "upper" or "lower" are too short for that and are a plain name.
//  - Otherwise the whole contents are the name, blanks included.
// Four bytes as one word, in memory order.
constexpr std::uint32_t Word(const char (&bytes)[5]) {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]))
                << (8 * (std::endian::native == std::endian::little ? i : 3 - i));
    return word;
}

// Inline: the expander calls it for every marker.
inline MarkerParts ParseMarkerContents(std::string_view contents) {
    constexpr std::size_t ModifierPrefix = 6;  // the word, the byte before the name and the one after
    static_assert(static_cast<int>(CaseModifier::Upper) == 1 && static_cast<int>(CaseModifier::Lower) == 2);
    MarkerParts parts;
    parts.name = contents;
    const std::size_t size = contents.size();
    if (size < ModifierPrefix) return parts;
    // Computed rather than branched on: templates mix the modifiers at random.
    std::uint32_t word;
    std::memcpy(&word, contents.data(), sizeof word);
    const char fifth = contents[4];
    const bool upper = (word == Word("uppe")) & (fifth == 'r');
    const bool lower = (word == Word("lowe")) & (fifth == 'r');
    parts.modifier = static_cast<CaseModifier>(static_cast<int>(upper) | (static_cast<int>(lower) << 1));
    const std::size_t nameSize = size - ModifierPrefix - (size > ModifierPrefix ? 1 : 0);
    if (upper || lower) parts.name = std::string_view(contents.data() + ModifierPrefix, nameSize);
    return parts;
}

// One piece of scanned text; the pieces cover the input in order without gaps.
struct TextRun {
    enum class Kind {
        Literal,   // bytes copied unchanged
        Marker,    // a complete marker, delimiters included in text
        Unclosed,  // an opening "%%" with no closing one: it and the rest of the text
    };
    Kind kind = Kind::Literal;
    std::string_view text;
    std::size_t offset = 0;  // where text starts in the scanned input
    // Set for Kind::Marker only.
    std::string_view contents;
    CaseModifier modifier = CaseModifier::None;
    std::string_view name;
};

// Walks a text from left to right. A marker opens at the leftmost "%%" and closes at the
// next "%%" after it, so "%%%%" is a marker with empty contents. There is no escape.
// An opener without a closer makes the rest of the text one Unclosed run, which the
// expander copies literally. Line ends are ordinary bytes here: callers that expand a
// file line by line scan each line by itself.
class MarkerScanner {
public:
    explicit MarkerScanner(std::string_view text) : text_(text) {}

    // Fills run with the next piece; false once the text is used up. Literal runs are
    // never empty.
    bool next(TextRun& run);

private:
    std::string_view text_;
    std::size_t position_ = 0;
    // The opener found while ending a literal run, so it is not searched for twice.
    std::size_t knownOpen_ = std::string_view::npos;
};

// Position of the first "%%" at or after from, or npos. Inline: the expander calls it
// twice for every marker.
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

// Answers as FindDelimiter does, for one text, 64 positions at a time: the delimiters of
// a block are found together as the bits of a word, so the search does not branch on
// every '%' and costs no call. Cheapest when from moves forward through the text.
class DelimiterFinder {
public:
    // Bytes after the text that a block's reads may take in when the caller lets them.
    static constexpr std::size_t ReadAhead = 64;

    // readableAfter: how many bytes after the text may be read (their values do not
    // matter); with ReadAhead or more, every block is read in place.
    explicit DelimiterFinder(std::string_view text, std::size_t readableAfter = 0)
        : data_(text.data()), size_(text.size()), readAhead_(readableAfter >= ReadAhead) {}

    // Position of the first "%%" at or after from, or npos.
    std::size_t next(std::size_t from) {
        while (from + 1 < size_) {
            const std::size_t block = from & ~std::size_t{63};
            if (block != block_) load(block);
            if (const std::uint64_t later = bits_ >> (from - block)) return from + std::countr_zero(later);
            from = block + 64;
        }
        return std::string_view::npos;
    }

private:
    // Bit i tells whether a delimiter starts at bytes[i], for i below 16; reads bytes[0]
    // to bytes[16].
    static std::uint64_t PartBits(const char* bytes) {
#if defined(__SSE2__)
        const __m128i percent = _mm_set1_epi8('%');
        __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 1));
        __m128i both = _mm_and_si128(_mm_cmpeq_epi8(here, percent), _mm_cmpeq_epi8(after, percent));
        return static_cast<unsigned>(_mm_movemask_epi8(both));
#else
        std::uint64_t bits = 0;
        for (int i = 0; i < 16; ++i)
            bits |= static_cast<std::uint64_t>(bytes[i] == '%' && bytes[i + 1] == '%') << i;
        return bits;
#endif
    }

    // The same for i below 64; reads bytes[0] to bytes[64].
    static std::uint64_t BlockBits(const char* bytes) {
        return PartBits(bytes) | PartBits(bytes + 16) << 16 | PartBits(bytes + 32) << 32 | PartBits(bytes + 48) << 48;
    }

    void load(std::size_t block) {
        block_ = block;
        if (block + 65 <= size_) {
            bits_ = BlockBits(data_ + block);
        } else if (readAhead_) {
            // Delimiters found past the text, or starting at its last byte, are dropped.
            const std::size_t starts = size_ - 1 - block;
            bits_ = BlockBits(data_ + block) & ((std::uint64_t{1} << starts) - 1);
        } else {
            loadLast(block);
        }
    }

    // The last block of a text that may not be read past. Out of line: rare in files.
    void loadLast(std::size_t block);

    const char* data_;
    std::size_t size_;
    bool readAhead_;
    std::size_t block_ = std::string_view::npos;  // never a block's start
    std::uint64_t bits_ = 0;
};

// Only ASCII letters change; every other byte (NUL, bytes of multi-byte characters) stays.
constexpr char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Appends value to out, converted as the modifier asks.
void AppendWithCase(std::string& out, std::string_view value, CaseModifier modifier);

}  // namespace marker
