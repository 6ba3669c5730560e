#include "engine/marker_language.h"

#include <cstring>

namespace marker {
namespace {

constexpr std::string_view Delimiter = "%%";
constexpr std::string_view UpperWord = "upper";
constexpr std::string_view LowerWord = "lower";
// The modifier word, the byte before the name, and the byte after it.
constexpr std::size_t ModifierPrefix = 6;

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
    if (position_ >= text_.size()) return false;
    run = TextRun{};
    run.offset = position_;

    std::size_t open = FindDelimiter(text_, position_);
    if (open == std::string_view::npos) {
        run.kind = TextRun::Kind::Literal;
        run.text = text_.substr(position_);
        position_ = text_.size();
        return true;
    }
    if (open > position_) {
        run.kind = TextRun::Kind::Literal;
        run.text = text_.substr(position_, open - position_);
        position_ = open;
        return true;
    }

    std::size_t contentsStart = open + Delimiter.size();
    std::size_t close = FindDelimiter(text_, contentsStart);
    if (close == std::string_view::npos) {
        run.kind = TextRun::Kind::Unclosed;
        run.text = text_.substr(open);
        position_ = text_.size();
        return true;
    }

    std::size_t end = close + Delimiter.size();
    run.kind = TextRun::Kind::Marker;
    run.text = text_.substr(open, end - open);
    run.contents = text_.substr(contentsStart, close - contentsStart);
    MarkerParts parts = ParseMarkerContents(run.contents);
    run.modifier = parts.modifier;
    run.name = parts.name;
    position_ = end;
    return true;
}

void AppendWithCase(std::string& out, std::string_view value, CaseModifier modifier) {
    std::size_t start = out.size();
    out.append(value);
    if (modifier == CaseModifier::None) return;
    char* converted = out.data() + start;
    char* end = out.data() + out.size();
    if (modifier == CaseModifier::Upper) {
        for (; converted != end; ++converted) *converted = ToUpperAscii(*converted);
    } else {
        for (; converted != end; ++converted) *converted = ToLowerAscii(*converted);
    }
}

}  // namespace marker
