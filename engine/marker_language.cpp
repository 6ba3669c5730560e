#include "engine/marker_language.h"
#include "engine/internal/marker_scan.h"

#include <cstring>

namespace marker {
namespace {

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

MarkerScanner::MarkerScanner(std::string_view text, LineEnds lineEnds) {
    ScanRuns<FastBlocks>(text, 0, lineEnds, [this](const TextRun& run) { runs_.push_back(run); });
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
