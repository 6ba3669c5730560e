// The marker language of template text and file names. A marker is "%%contents%%";
// contents that begin with "upper" or "lower" ask for a case-converted value, e.g.
// "%%upper(partname)%%". The scanner is shared by the expander and by anything that
// wants to inspect a template (unclosed openers, names in use); it finds the bytes that
// matter through marker_language_blocks.h.
#pragma once

#include "engine/marker_language_blocks.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace marker {

enum class CaseModifier { None, Upper, Lower };

struct MarkerParts {
    CaseModifier modifier = CaseModifier::None;
    std::string_view name;
};

// Four bytes as one word, in memory order.
constexpr std::uint32_t Word(const char (&bytes)[5]) {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]))
                << (8 * (std::endian::native == std::endian::little ? i : 3 - i));
    return word;
}

// Splits a marker's contents (the bytes between its delimiters) into modifier and name.
//  - Contents beginning with "upper"/"lower" (case-sensitive) and at least 6 bytes long carry
//    the modifier; the name is what lies between the 6th and the last byte, whatever those
//    two bytes are, so "upper(x)" and "upper[x]" both name x, and exactly 6 bytes name "".
//  - Contents of exactly "upper" or "lower" are too short for that and are a plain name.
//  - Otherwise the whole contents are the name, blanks included.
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
        Unclosed,  // an opening "%%" with no closing one: it and the rest of the text (or line)
        LineEnd,   // with line ends only: "\n" or "\r\n", as the text has it
    };
    Kind kind = Kind::Literal;
    std::string_view text;
    std::size_t offset = 0;  // where text starts in the scanned input
    // Set for Kind::Marker only.
    std::string_view contents;
    CaseModifier modifier = CaseModifier::None;
    std::string_view name;
};

// How a scanner treats LF bytes.
enum class LineEnds {
    Ordinary,  // bytes like any other: a file name, one line, a string
    EndRuns,   // each line is scanned by itself, as a file's lines are expanded: a marker
               // never spans a line end, and a CR right before a LF belongs to it
};

// The one scanner of the marker language: the expander, the template checks and the
// tests all read templates through it. Walks text from left to right and hands each
// run to visit, in order. A marker opens at the leftmost "%%" and closes at the next
// "%%" after it, so "%%%%" is a marker with empty contents; there is no escape. An
// opener without a closer makes the rest of the text (of the line, with line ends) one
// Unclosed run, which the expander copies literally. readableAfter as for the finder.
// Inline, and handing runs out rather than being asked for them, so that the expander's
// loop keeps its state in registers and each hand-over's kind is known where it is made.
template <typename Blocks, typename Visit>
void ScanRuns(std::string_view text, std::size_t readableAfter, LineEnds lineEnds, Visit&& visit) {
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

// The runs of a text one at a time, as ScanRuns finds them.
template <typename Blocks>
class BasicMarkerScanner {
public:
    explicit BasicMarkerScanner(std::string_view text, LineEnds lineEnds = LineEnds::Ordinary) {
        ScanRuns<Blocks>(text, 0, lineEnds, [this](const TextRun& run) { runs_.push_back(run); });
    }

    // Fills run with the next piece; false once the text is used up. Literal runs are
    // never empty.
    bool next(TextRun& run) {
        if (next_ == runs_.size()) return false;
        run = runs_[next_++];
        return true;
    }

private:
    std::vector<TextRun> runs_;
    std::size_t next_ = 0;
};

using MarkerScanner = BasicMarkerScanner<FastBlocks>;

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

// Only ASCII letters change; every other byte (NUL, bytes of multi-byte characters) stays.
constexpr char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Appends value to out, converted as the modifier asks.
void AppendWithCase(std::string& out, std::string_view value, CaseModifier modifier);

}  // namespace marker
