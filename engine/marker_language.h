// The marker language of template text and file names. A marker is "%%contents%%";
// contents that begin with "upper" or "lower" ask for a case-converted value, e.g.
// "%%upper(partname)%%". The scanner is shared by the expander and by anything that
// wants to inspect a template (unclosed openers, names in use).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
MarkerParts ParseMarkerContents(std::string_view contents);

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

// Position of the first "%%" at or after from, or npos.
std::size_t FindDelimiter(std::string_view text, std::size_t from);

// Only ASCII letters change; every other byte (NUL, bytes of multi-byte characters) stays.
constexpr char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Appends value to out, converted as the modifier asks.
void AppendWithCase(std::string& out, std::string_view value, CaseModifier modifier);

}  // namespace marker
