// What `generate` and its dry run share: the catalogue read, the template chosen and the
// symbol table filled, each failure reported with its exit status.
#pragma once

#include "cli/catalogue_source.h"
#include "cli/command_line.h"
#include "engine/generate_command.h"

#include <optional>

namespace cli {

class GenerationSetup {
public:
    // Nothing when everything is ready, else the exit status after the failure was reported.
    std::optional<int> prepare(const CommandLine& line);

    GenerationContext context();
    const QuorvelTemplate& chosen() const { return *catalogue.at(selected); }

    host::Environment env;
    SymbolTable symbols;
    Catalogue catalogue;
    CatalogueSource source;
    std::uint16_t selected = 0;
};

}  // namespace cli
