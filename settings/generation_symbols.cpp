#include "settings/generation_symbols.h"

#include "resources/product.h"

void StoreToolSymbols(host::Environment* env, SymbolTable& symbols) {
    symbols.addSymbol(env, "toolname", ProductName);
    symbols.addSymbol(env, "toolversion", ProductVersion);
}

void StoreTemplateSymbols(host::Environment* env, SymbolTable& symbols, const QuorvelTemplate& chosen) {
    symbols.addSymbol(env, "parentname", chosen._get_parentName(env));
    symbols.addSymbol(env, "parentfilename", chosen._get_parentFilename(env));
}

void FillGenerationSymbols(host::Environment* env, SymbolTable& symbols, const QuorvelTemplate& chosen,
                           const LoadedSettings& settings) {
    StoreToolSymbols(env, symbols);
    StoreTemplateSymbols(env, symbols, chosen);
    StoreLoadedSettings(env, symbols, settings);
}
