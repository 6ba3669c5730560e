// The process-wide state: start-up creates it, hands it to the pages and commands that
// read it, and tears it down at shutdown. Tests make their own.
#pragma once

#include "catalogue/template_catalogue.h"
#include "engine/generate_command.h"
#include "engine/symtable.h"
#include "host/object_model.h"

#include <cstdint>
#include <memory>
#include <string>

namespace widgets {
class HelpInstance;
}

// The executable's directory; one in the root directory gives "".
std::string QueryInstallDirectory();

// The installation directory followed by "\QUORVEL.DAT".
std::string MakeTemplateDefinitionPath(const std::string& installDirectory);

class ProcessState {
public:
    // Start-up's steps before any window, in order: the environment record, the symbol
    // table with the tool's name and version, the installation directory, the definition
    // file's path and the empty catalogue.
    explicit ProcessState(std::string installDirectory = QueryInstallDirectory());
    // Shutdown's order: the help instance, then the environment record; the symbol table
    // and the catalogue go with the process.
    ~ProcessState();
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

    // The environment record passed to every model-object call (the settings page keeps
    // its own).
    std::unique_ptr<host::Environment> AppEnvironment;
    // Every value the user entered, under its symbol name.
    std::unique_ptr<SymbolTable> AppSymbolTable;
    // The executable's directory, without a trailing separator.
    std::string InstallDirectory;
    std::string TemplateDefinitionPath;
    // The templates of the definition file, in file order, and the chosen one.
    Catalogue TemplateCatalogue;
    std::uint16_t SelectedTemplateIndex = 0;
    // Null when there is no help file; every help request then does nothing. Kept without
    // knowing its type, so that the state stays free of the window system.
    std::shared_ptr<widgets::HelpInstance> HelpInstance;
};

// What the Generate command works on, taken from the state; with it, the state's
// environment record for the model calls of what prepares a run.
GenerationContext GenerationContextOf(ProcessState& state);

// The Generate command on the process-wide state.
GenerationResult GenerateCommand(ProcessState& state);
