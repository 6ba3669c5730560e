// Looking into template text without expanding it: markers whose symbol is not set,
// openers without a closer, and a template file taken line by line as the generator reads it.
#pragma once

#include "engine/generation_context.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace cli {

struct UnsetMarker {
    std::string marker;  // as written, delimiters included
    std::string name;
    unsigned line = 0;
};

// Adds each marker of text whose symbol the context's table lacks, unless its name is in
// reported already; a name is reported once. line is recorded with it.
void CollectUnsetMarkers(std::string_view text, unsigned line, const GenerationContext& context,
                         std::set<std::string>& reported, std::vector<UnsetMarker>& found);

// True when text holds a "%%" without a closing "%%".
bool HasUnclosedMarker(std::string_view text);

// True when text holds at least one complete marker.
bool HasMarker(std::string_view text);

// Calls visit with each line (numbered from 1, without its line end) of a template file,
// as the generator reads it. Answers the error that stopped the reading, if any.
std::error_code ForEachTemplateLine(std::string_view hostPath,
                                    const std::function<void(unsigned, std::string_view)>& visit);

}  // namespace cli
