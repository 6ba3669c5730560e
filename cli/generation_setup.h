// What `generate` and its dry run share: the catalogue read, the template chosen and the
// symbol table filled, each failure reported with its exit status.
#pragma once

#include "cli/catalogue_source.h"
#include "cli/command_line.h"
#include "engine/generate_command.h"

#include <map>
#include <optional>

namespace cli {

class GenerationSetup {
public:
    // Nothing when everything is ready, else the exit status after the failure was reported.
    // Warns of a compiler that is neither of the two known ones and of a --set whose
    // name neither the program nor any template of the catalogue uses.
    std::optional<int> prepare(const CommandLine& line);

    // What the run works on, with the setup's environment record.
    GenerationContext context();
    const QuorvelTemplate& chosen() const { return *catalogue.at(selected); }
    // The catalogue line of a file pair; 0 when unknown.
    unsigned lineOf(const TemplateFile* pair) const;

    host::Environment env;
    SymbolTable symbols;
    Catalogue catalogue;
    CatalogueSource source;
    std::uint16_t selected = 0;

private:
    void applyCompilerRule(const CommandLine& line);
    void warnOfUnusedAssignments(const CommandLine& line);

    std::map<const TemplateFile*, unsigned> pairLines_;
};

}  // namespace cli
