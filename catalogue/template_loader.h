// Loading the catalogue at start-up: read the definition file, or create it with its
// header when it does not exist yet.
#pragma once

#include "catalogue/definition_file.h"

#include <string>
#include <string_view>

// A file that can be neither read nor created is one problem (9016 with the system's
// reason); an existing file that cannot be read is the same problem and is never
// replaced. Running out of memory while reading stops it as a failed read would (9028).
DefinitionOutcome LoadTemplateDefinitionFile(std::string_view definitionPath, Catalogue& catalogue,
                                             const DefinitionLineObserver& observer = {});

// The user's own catalogue (UserCataloguePath), read after the installed one into the same
// catalogue. A missing one is no problem and is not created; a broken one leaves the
// templates read before it as they are.
struct UserCatalogueOutcome {
    std::string definitionPath;
    DefinitionOutcome outcome;
};
UserCatalogueOutcome LoadUserCatalogue(Catalogue& catalogue, const DefinitionLineObserver& observer = {});
