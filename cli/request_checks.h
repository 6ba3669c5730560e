// The checks of a generate request as a command-line user meets them: the windowed
// program's checks, each refusal naming what the user typed (the --set symbol, the
// directory), and the limits the window's fields put on the part's values.
#pragma once

#include "engine/generation_context.h"
#include "resources/problem.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace cli {

// The part page's fields: what a command-line value may hold, as the window's fields do.
struct PartField {
    const char* symbol;
    const char* label;  // as the catalogue's messages name the field
    std::size_t limit;  // characters; a tab counts as one, as a blank does
};

inline constexpr PartField PartFields[] = {
    {"partname", "Class name", 40}, {"filename", "Short name", 8}, {"category", "Category", 40},
    {"kind", "Kind", 40},           {"displayname", "Display name", 40},
};

// Characters of a UTF-8 text (bytes that do not continue a character).
std::size_t CharacterCount(std::string_view text);

// The catalogue's text of a refusal of the Generate command, followed by what it is
// about: "(--set partname=...)" for a field, the directory for the output directory.
std::string RefusalText(const Problem& refusal, const GenerationContext& context);

// The first refusal of the request, field limits first, then the windowed program's
// checks; empty when generation may go on.
std::string CheckRequest(const GenerationContext& context);

// Prints the refusal as the error box it is and answers true, or answers false.
bool ReportRefusal(const GenerationContext& context);

}  // namespace cli
