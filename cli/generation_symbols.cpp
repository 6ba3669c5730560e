/*
 * Adds symbols to the table in one fixed sequence: the tool's name and version, the chosen
 * template's parent names, the loaded settings, each command-line assignment in order, and the
 * output directory last.
 */
#include "cli/generation_symbols.h"

#include "resources/product.h"

namespace cli {

// inputs.chosen is dereferenced without a check, so it must point at a template.
void FillGenerationSymbols(host::Environment* env, SymbolTable& symbols, const GenerationInputs& inputs) {
    symbols.addSymbol(env, "toolname", ProductName);
    symbols.addSymbol(env, "toolversion", ProductVersion);
    symbols.addSymbol(env, "parentname", inputs.chosen->_get_parentName(env));
    symbols.addSymbol(env, "parentfilename", inputs.chosen->_get_parentFilename(env));
    StoreLoadedSettings(env, symbols, LoadSettings(inputs.profile, inputs.year));
    for (const auto& assignment : inputs.assignments) symbols.addSymbol(env, assignment.name, assignment.value);
    if (inputs.output) symbols.addSymbol(env, "outputpath", *inputs.output);
}

}  // namespace cli
