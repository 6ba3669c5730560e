// The symbol table as the windowed program holds it when Generate is chosen, built from
// the command line instead of the pages.
#pragma once

#include "catalogue/tempfile.h"
#include "cli/command_line.h"
#include "engine/symtable.h"
#include "pages/settings_model.h"

#include <optional>
#include <string>
#include <vector>

namespace cli {

struct GenerationInputs {
    const QuorvelTemplate* chosen = nullptr;
    ProfileReader profile;
    std::string year;
    std::vector<SymbolAssignment> assignments;
    std::optional<std::string> output;
};

// In the windowed program's order: the tool's name and version, the chosen template's
// parent names, the settings (with the settings page's defaults, the year and the
// compiler's runtime library), then every assignment in order, and the output directory last.
void FillGenerationSymbols(host::Environment* env, SymbolTable& symbols, const GenerationInputs& inputs);

}  // namespace cli
