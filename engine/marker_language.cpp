#include "engine/marker_language.h"

#include <cstring>

namespace marker {
namespace {

constexpr std::string_view Delimiter = "%%";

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

void DelimiterFinder::loadLast(std::size_t block) {
    // No read may pass the text's end: a part that would is read ending at the last byte
    // instead, and its bits shifted into place.
    if (size_ >= 65) {
        const std::size_t start = size_ - 65;
        bits_ = BlockBits(data_ + start) >> (block - start);
    } else if (size_ >= 17) {
        // Only block 0 of a text too short for a whole block.
        std::uint64_t bits = 0;
        for (std::size_t at = 0; at + 17 <= size_; at += 16) bits |= PartBits(data_ + at) << at;
        bits_ = bits | PartBits(data_ + size_ - 17) << (size_ - 17);
    } else {
        std::uint64_t bits = 0;
        for (std::size_t at = 0; at + 1 < size_; ++at)
            bits |= static_cast<std::uint64_t>(data_[at] == '%' && data_[at + 1] == '%') << at;
        bits_ = bits;
    }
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
