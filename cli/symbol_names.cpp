/*
 * Tells whether a name is one of the symbols the program sets. It also spots marker contents that
 * would name one only after their ASCII letters are lowered.
 */
#include "cli/symbol_names.h"

#include "engine/marker_language.h"

#include <algorithm>

namespace cli {

bool IsProgramSymbol(std::string_view name) {
    return std::find(ProgramSymbols.begin(), ProgramSymbols.end(), name) != ProgramSymbols.end();
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string CaseSlipInMarker(std::string_view contents) {
    // Contents that already name a symbol give empty, so only slips of letter case are reported.
    if (IsProgramSymbol(marker::ParseMarkerContents(contents).name)) return {};
    std::string lower = LowerAscii(contents);
    marker::MarkerParts parts = marker::ParseMarkerContents(lower);
    if (!IsProgramSymbol(parts.name)) return {};
    // The whole contents are lowered, other parts included: "PartName" gives "partname".
    return lower;
}

}  // namespace cli
