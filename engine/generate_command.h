// The Generate command: check the component description and the output directory,
// create the component directory and expand every file of the chosen template into it.
#pragma once

#include "catalogue/template_catalogue.h"
#include "engine/symtable.h"
#include "host/object_model.h"
#include "resources/problem.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// What one run works on. The windowed program passes its process-wide state; the
// command-line program passes its own.
struct GenerationContext {
    host::Environment* environment = nullptr;
    SymbolTable* symbols = nullptr;
    const Catalogue* catalogue = nullptr;
    std::uint16_t selectedTemplate = 0;
    std::string installDirectory;
    // The definition file the catalogue was read from; empty for "QUORVEL.DAT" in
    // installDirectory, where the windowed program reads it.
    std::string definitionPath = {};
};

struct FileFailure {
    std::string path;  // the template path when the template is at fault, else the generated path
    Problem problem;   // why, with the system's words for it when it has any
};

// What one run came to; the caller tells the user.
struct GenerationResult {
    enum class Status { Refused, FilesFailed, Completed };
    Status status = Status::Refused;
    std::uint16_t refusalId = 0;  // the message of the check that refused
    std::string componentDirectory;
    std::vector<FileFailure> failures;
    // Set when the run itself was cut short (out of memory): failures are then incomplete.
    std::error_code stoppedBy = {};
};

// The first check that fails, as the id of its message, or 0 when the description and
// the output directory are acceptable.
std::uint16_t CheckGenerationRequest(host::Environment* env, SymbolTable& symbols);

// Expands every file of the chosen template; each file is attempted even after a failure.
// A file never replaces the definition file or a template file of the catalogue.
// Answers 0 when every file was generated.
int GenerateTemplateFiles(const GenerationContext& context, std::string_view templateDirectory,
                          std::string_view componentDirectory, std::vector<FileFailure>* failures = nullptr);

// The component directory the symbols name: "outputpath", a "\" where it has none at
// its end, and "filename".
std::string ComponentDirectoryOf(host::Environment* env, SymbolTable& symbols);

// The whole command: the first refusal, or the component directory created and every
// file attempted. Never throws out of memory; the result says so instead.
GenerationResult RunGenerateCommand(const GenerationContext& context);
