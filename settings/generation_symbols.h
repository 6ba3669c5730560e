// The symbols Generate finds besides the part page's: the tool's, the chosen template's
// and the settings, each stored by the part of the windowed program that owns it, and
// all of them at once, in that order, for a program without pages.
#pragma once

#include "catalogue/tempfile.h"
#include "engine/generation_context.h"
#include "settings/settings_model.h"

// Each stores in the context's symbols.

// "toolname" and "toolversion", as start-up stores them.
void StoreToolSymbols(const GenerationContext& context);

// "parentname" and "parentfilename", as the template page stores them for its choice.
void StoreTemplateSymbols(const GenerationContext& context, const QuorvelTemplate& chosen);

// The windowed program's order: the tool, the chosen template, then the settings as the
// settings page stores them (defaults, year and the compiler's runtime library included).
void FillGenerationSymbols(const GenerationContext& context, const QuorvelTemplate& chosen,
                           const LoadedSettings& settings);
