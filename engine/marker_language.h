// The marker language of template text and file names. A marker is "%%contents%%";
// contents that begin with "upper" or "lower" ask for a case-converted value, e.g.
// "%%upper(partname)%%". The scanner is shared by the expander and by anything that
// wants to inspect a template (unclosed openers, names in use). The scanner's inner loop
// and its block search are the engine's own, in engine/internal/marker_scan.h.
#pragma once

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

// The runs of a text one at a time, as the expander's scanner finds them.
class MarkerScanner {
public:
    explicit MarkerScanner(std::string_view text, LineEnds lineEnds = LineEnds::Ordinary);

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

// Only ASCII letters change; every other byte (NUL, bytes of multi-byte characters) stays.
constexpr char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Appends value to out, converted as the modifier asks.
void AppendWithCase(std::string& out, std::string_view value, CaseModifier modifier);

}  // namespace marker
