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
    // A name in the folder where the component's record is kept is never written.
    bool generatedInRecordFolder = false;
};

// The hidden folder of a component directory that is kept for the program's record of it.
inline constexpr std::string_view RecordFolderName = ".quorvel";

// True for a generated name that is the record folder or lies in it.
bool IsInRecordFolder(std::string_view generatedName);

// True for a name that stays below the directory it is joined to.
bool IsConfinedName(std::string_view name);

// The component directory: the output directory, a "\" unless it ends with a separator,
// and the short name.
std::string ComponentDirectory(std::string_view outputDirectory, std::string_view shortName);

// Plans every file pair of the template, in list order, the names expanded against the
// context's symbols.
std::vector<PlannedFile> PlanTemplateFiles(const GenerationContext& context, const QuorvelTemplate& chosen,
                                           std::string_view templateDirectory, std::string_view componentDirectory);
