/*
 * Stores symbols into a generation context. FillGenerationSymbols runs the tool, template and
 * settings stores in the windowed program's order.
 */
#include "settings/generation_symbols.h"

#include "resources/product.h"

void StoreToolSymbols(const GenerationContext& context) {
    context.store("toolname", ProductName);
    context.store("toolversion", ProductVersion);
}

void StoreTemplateSymbols(const GenerationContext& context, const QuorvelTemplate& chosen) {
    // Both names come from the chosen template, resolved against the context's environment.
    context.store("parentname", chosen._get_parentName(context.env));
    context.store("parentfilename", chosen._get_parentFilename(context.env));
}

void FillGenerationSymbols(const GenerationContext& context, const QuorvelTemplate& chosen,
                           const LoadedSettings& settings) {
    StoreToolSymbols(context);
    StoreTemplateSymbols(context, chosen);
    StoreLoadedSettings(context, settings);
}
