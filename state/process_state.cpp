/*
 * Builds the process-wide state and works out from it what the Generate command uses. The
 * constructor's initialisers run in the order the fields are declared, so InstallDirectory is set
 * before TemplateDefinitionPath is made from it. The tool's symbols are stored in the body, once
 * every field exists. GenerationContextOf starts from the state's own directory and definition
 * path, and uses those of the chosen template's catalogue file instead when it has one.
 */
#include "state/process_state.h"
#include "engine/component_recording.h"

#include "catalogue/definition_file.h"
#include "host/files/file_system.h"
#include "settings/generation_symbols.h"
#include "settings/settings_model.h"

std::string QueryInstallDirectory() { return host::ExecutableDirectory(); }

std::string MakeTemplateDefinitionPath(const std::string& installDirectory) {
    // No separator is trimmed or checked, so an install directory of "" gives a path that begins
    // with the backslash.
    return installDirectory + "\\" + DefinitionFileName;
}

ProcessState::ProcessState(std::string installDirectory)
    : AppEnvironment(std::make_unique<host::Environment>()),
      AppSymbolTable(std::make_unique<SymbolTable>()),
      InstallDirectory(std::move(installDirectory)),
      TemplateDefinitionPath(MakeTemplateDefinitionPath(InstallDirectory)) {
    StoreToolSymbols(GenerationContextOf(*this));
}

ProcessState::~ProcessState() {
    HelpInstance.reset();
    AppEnvironment->releaseException();
}

GenerationContext GenerationContextOf(ProcessState& state) {
    GenerationContext context{state.AppEnvironment.get(), state.AppSymbolTable.get(), &state.TemplateCatalogue,
                              state.SelectedTemplateIndex, state.InstallDirectory, state.TemplateDefinitionPath};
    // A template of the user's catalogue has its files beside that catalogue.
    if (const CatalogueFile* file = state.TemplateCatalogue.fileOf(state.SelectedTemplateIndex)) {
        context.installDirectory = file->directory;
        context.definitionPath = file->definitionPath;
    }
    context.defaultOutputDirectory = DefaultOutputDirectory;
    context.templateStore = UserTemplateStore();
    return context;
}

GenerationResult GenerateCommand(ProcessState& state) { return RunGenerateCommand(GenerationContextOf(state)); }
