#include "engine/marker_language.h"

#include <cstring>

namespace marker {
namespace {

constexpr std::string_view Delimiter = "%%";
constexpr std::string_view UpperWord = "upper";
constexpr std::string_view LowerWord = "lower";
// The modifier word, the byte before the name, and the byte after it.
constexpr std::size_t ModifierPrefix = 6;

// One byte map per modifier, indexed by the modifier: markers mix the three at random,
// and a lookup costs less than a mispredicted branch per value.
struct CaseTables {
    unsigned char map[3][256];
    constexpr CaseTables() : map{} {
        for (int b = 0; b < 256; ++b) {
            char c = static_cast<char>(b);
            map[static_cast<int>(CaseModifier::None)][b] = static_cast<unsigned char>(c);
            map[static_cast<int>(CaseModifier::Upper)][b] = static_cast<unsigned char>(ToUpperAscii(c));
            map[static_cast<int>(CaseModifier::Lower)][b] = static_cast<unsigned char>(ToLowerAscii(c));
        }
    }
};
constexpr CaseTables Tables;

}  // namespace

MarkerParts ParseMarkerContents(std::string_view contents) {
    MarkerParts parts;
    parts.name = contents;
    if (contents.size() < ModifierPrefix) return parts;
    if (contents.starts_with(UpperWord)) {
        parts.modifier = CaseModifier::Upper;
    } else if (contents.starts_with(LowerWord)) {
        parts.modifier = CaseModifier::Lower;
    } else {
        return parts;
    }
    parts.name = contents.size() == ModifierPrefix
                     ? std::string_view{}
                     : contents.substr(ModifierPrefix, contents.size() - ModifierPrefix - 1);
    return parts;
}

std::size_t FindDelimiter(std::string_view text, std::size_t from) {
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

bool MarkerScanner::next(TextRun& run) {
    const std::size_t size = text_.size();
    if (position_ >= size) return false;
    const char* data = text_.data();
    run.offset = position_;

    std::size_t open = knownOpen_ == position_ ? knownOpen_ : FindDelimiter(text_, position_);
    knownOpen_ = std::string_view::npos;
    if (open != position_) {
        // Plain bytes up to the next opener or to the end.
        std::size_t end = open == std::string_view::npos ? size : open;
        run.kind = TextRun::Kind::Literal;
        run.text = std::string_view(data + position_, end - position_);
        run.contents = {};
        run.name = {};
        run.modifier = CaseModifier::None;
        position_ = end;
        knownOpen_ = open;
        return true;
    }

    std::size_t contentsStart = open + Delimiter.size();
    std::size_t close = FindDelimiter(text_, contentsStart);
    if (close == std::string_view::npos) {
        run.kind = TextRun::Kind::Unclosed;
        run.text = std::string_view(data + open, size - open);
        run.contents = {};
        run.name = {};
        run.modifier = CaseModifier::None;
        position_ = size;
        return true;
    }

    std::size_t end = close + Delimiter.size();
    run.kind = TextRun::Kind::Marker;
    run.text = std::string_view(data + open, end - open);
    run.contents = std::string_view(data + contentsStart, close - contentsStart);
    MarkerParts parts = ParseMarkerContents(run.contents);
    run.modifier = parts.modifier;
    run.name = parts.name;
    position_ = end;
    return true;
}

void AppendWithCase(std::string& out, std::string_view value, CaseModifier modifier) {
    const unsigned char* map = Tables.map[static_cast<int>(modifier)];
    std::size_t start = out.size();
    out.resize(start + value.size());
    char* target = out.data() + start;
    for (std::size_t i = 0; i < value.size(); ++i)
        target[i] = static_cast<char>(map[static_cast<unsigned char>(value[i])]);
}

}  // namespace marker
