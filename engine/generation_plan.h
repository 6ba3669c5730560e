// Which file each template file of the chosen template becomes: the names expanded by
// the marker language and joined to their directories, before anything is written.
#pragma once

#include "catalogue/tempfile.h"
#include "engine/generation_context.h"

#include <string>
#include <string_view>
#include <vector>

struct PlannedFile {
    std::string templateName;   // expanded, relative to the template directory
    std::string generatedName;  // expanded, relative to the component directory
    std::string templatePath;
    std::string generatedPath;
    // A name that is absolute, names a drive or climbs out with ".." is never opened.
    bool templateConfined = true;
    bool generatedConfined = true;
};

// True for a name that stays below the directory it is joined to.
bool IsConfinedName(std::string_view name);

// The component directory: the output directory, a "\" unless it ends with a separator,
// and the short name.
std::string ComponentDirectory(std::string_view outputDirectory, std::string_view shortName);

// Plans every file pair of the template, in list order, the names expanded against the
// context's symbols.
std::vector<PlannedFile> PlanTemplateFiles(const GenerationContext& context, const QuorvelTemplate& chosen,
                                           std::string_view templateDirectory, std::string_view componentDirectory);
