#include "cli/generation_setup.h"

#include "cli/exit_status.h"
#include "cli/generation_symbols.h"
#include "cli/output.h"
#include "cli/profile_reader.h"
#include "cli/template_choice.h"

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

    FillGenerationSymbols(&env, symbols,
                          {&chosen(), std::move(profile.reader), CurrentYear(), line.assignments, line.output});
    return std::nullopt;
}

GenerationContext GenerationSetup::context() {
    return {&env, &symbols, &catalogue, selected, source.directory, source.path};
}

}  // namespace cli
