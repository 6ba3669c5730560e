// The symbols Generate finds besides the part page's: the tool's, the chosen template's
// and the settings, each stored by the part of the windowed program that owns it, and
// all of them at once, in that order, for a program without pages.
#pragma once

#include "catalogue/tempfile.h"
#include "engine/symtable.h"
#include "host/object_model.h"
#include "settings/settings_model.h"

// "toolname" and "toolversion", as start-up stores them.
void StoreToolSymbols(host::Environment* env, SymbolTable& symbols);

// "parentname" and "parentfilename", as the template page stores them for its choice.
void StoreTemplateSymbols(host::Environment* env, SymbolTable& symbols, const QuorvelTemplate& chosen);

// The windowed program's order: the tool, the chosen template, then the settings as the
// settings page stores them (defaults, year and the compiler's runtime library included).
void FillGenerationSymbols(host::Environment* env, SymbolTable& symbols, const QuorvelTemplate& chosen,
                           const LoadedSettings& settings);
