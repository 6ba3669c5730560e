// The process-wide state that start-up creates and every part of the program reads.
#pragma once

#include "catalogue/template_catalogue.h"
#include "engine/generate_command.h"
#include "engine/symtable.h"
#include "host/object_model.h"

#include <cstdint>
#include <string>

// The environment record passed to every model-object call (the settings page keeps
// its own).
extern host::Environment* AppEnvironment;
// Every value the user entered, under its symbol name.
extern SymbolTable* AppSymbolTable;
// The executable's directory, without a trailing separator.
extern std::string InstallDirectory;
// The templates of the definition file, in file order, and the chosen one.
extern Catalogue TemplateCatalogue;
extern std::uint16_t SelectedTemplateIndex;

// The executable's directory; one in the root directory gives "".
std::string QueryInstallDirectory();

// InstallDirectory followed by "\QUORVEL.DAT".
std::string MakeTemplateDefinitionPath(const std::string& installDirectory);

// Start-up's steps before any window: the environment record, the symbol table with the
// tool's name and version, and the installation directory.
void CreateProcessState();

// Shutdown frees the environment record; the symbol table and the catalogue live on
// until the process ends.
void ReleaseAppEnvironment();

// The Generate command on the process-wide state.
GenerationResult GenerateCommand();
