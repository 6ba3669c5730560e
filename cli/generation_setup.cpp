#include "cli/generation_setup.h"

#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/profile_reader.h"
#include "cli/template_choice.h"
#include "settings/generation_symbols.h"

namespace cli {

std::optional<int> GenerationSetup::prepare(const CommandLine& line) {
    source = LocateCatalogue(line.catalogue);
    if (!ReportCatalogueReading(source, ReadCatalogue(source, catalogue, &env))) return ExitRefused;

    TemplateChoice choice = ChooseTemplate(catalogue, &env, line.templateChoice.value_or(""));
    if (!choice.error.empty()) {
        Complain(choice.error);
        return ExitUsage;
    }
    selected = choice.index;

    OpenedProfile profile = OpenProfile(line.profile);
    if (!profile.error.empty()) {
        Complain(profile.error);
        return ExitUsage;
    }

    // As the windowed program holds them when Generate is chosen, then the command line's
    // own values in order, and the output directory last.
    FillGenerationSymbols(&env, symbols, chosen(), LoadSettings(profile.reader, CurrentYear()));
    for (const auto& assignment : line.assignments) symbols.addSymbol(&env, assignment.name, assignment.value);
    if (line.output) symbols.addSymbol(&env, "outputpath", *line.output);
    return std::nullopt;
}

GenerationContext GenerationSetup::context() {
    return {&env, &symbols, &catalogue, selected, source.directory, source.path};
}

}  // namespace cli
