// Loading the catalogue at start-up: read the definition file, or create it with its
// header when it does not exist yet.
#pragma once

#include "catalogue/definition_file.h"

#include <string_view>

// Reports a file that can be neither read nor created (9016, with the system's reason);
// an existing file that cannot be read is reported the same way and never replaced.
void LoadTemplateDefinitionFile(std::string_view definitionPath, Catalogue& catalogue, host::Environment* env,
                                const DefinitionLineObserver& observer = {});
