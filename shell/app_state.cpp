/*
 * Holds the process-wide globals and the steps that fill and free them. CreateProcessState must
 * run first: it makes the environment record and the symbol table, which GenerateCommand bundles
 * with the catalogue, the selected index and the install directory into a GenerationContext for
 * RunGenerateCommand. ReleaseAppEnvironment frees only the environment record.
 */
#include "shell/app_state.h"

#include "catalogue/definition_file.h"
#include "host/file_system.h"
#include "resources/product.h"

host::Environment* AppEnvironment = nullptr;
SymbolTable* AppSymbolTable = nullptr;
std::string InstallDirectory;
Catalogue TemplateCatalogue;
std::uint16_t SelectedTemplateIndex = 0;

std::string QueryInstallDirectory() { return host::ExecutableDirectory(); }

std::string MakeTemplateDefinitionPath(const std::string& installDirectory) {
    // The parts are joined with a backslash, so an empty installDirectory gives the bare file name
    // with a separator in front of it.
    return installDirectory + "\\" + DefinitionFileName;
}

void CreateProcessState() {
    AppEnvironment = new host::Environment();
    AppSymbolTable = new SymbolTable();
    // Both symbols are added before any page runs, so the product's name and version are available
    // to generation from the start.
    AppSymbolTable->addSymbol(AppEnvironment, "toolname", ProductName);
    AppSymbolTable->addSymbol(AppEnvironment, "toolversion", ProductVersion);
    InstallDirectory = QueryInstallDirectory();
}

void ReleaseAppEnvironment() {
    // The null check makes a second call, or a call before CreateProcessState, do nothing;
    // resetting the pointer afterwards keeps that true.
    if (!AppEnvironment) return;
    AppEnvironment->releaseException();
    delete AppEnvironment;
    AppEnvironment = nullptr;
}

GenerationResult GenerateCommand() {
    GenerationContext context{AppEnvironment, AppSymbolTable, &TemplateCatalogue, SelectedTemplateIndex,
                              InstallDirectory};
    return RunGenerateCommand(context);
}
