// The symbols the programs set, and names that miss one of them only by letter case.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace cli {

// Every symbol the windowed program stores (and quorvel-gen with it), in the README's order.
inline constexpr std::array<std::string_view, 18> ProgramSymbols = {
    "toolname",    "toolversion", "parentname", "parentfilename", "partname",   "filename",
    "category",    "kind",        "displayname", "author",        "company",    "years",
    "compiler",    "runtimelib",  "runtimepath", "toolkitpath",   "publicpath", "outputpath",
};

bool IsProgramSymbol(std::string_view name);

// ASCII letters in lower case, everything else as it is.
std::string LowerAscii(std::string_view text);

// For a marker's contents that name no symbol the program sets but would with other
// letter case ("PartName", "UPPER(partname)"), the contents as they should be written;
// empty otherwise.
std::string CaseSlipInMarker(std::string_view contents);

}  // namespace cli
