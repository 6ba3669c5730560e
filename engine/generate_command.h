// The Generate command: check the component description and the output directory,
// create the component directory and expand every file of the chosen template into it.
#pragma once

#include "catalogue/template_catalogue.h"
#include "engine/symtable.h"
#include "host/object_model.h"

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
    std::string path;             // the template path when the template is at fault, else the generated path
    std::uint16_t reasonId;       // the catalogue text that says why
    std::error_code systemReason = {};  // the system's words for it, when it has any
};

struct GenerationResult {
    enum class Status { Refused, FilesFailed, Completed };
    Status status = Status::Refused;
    std::uint16_t refusalId = 0;  // the message of the check that refused
    std::string componentDirectory;
    std::vector<FileFailure> failures;
};

// The first check that fails, as the id of its message, or 0 when the description and
// the output directory are acceptable. Shows nothing.
std::uint16_t CheckGenerationRequest(host::Environment* env, SymbolTable& symbols);

// Expands every file of the chosen template; each file is attempted even after a failure.
// A file never replaces the definition file or a template file of the catalogue.
// Answers 0 when every file was generated.
int GenerateTemplateFiles(const GenerationContext& context, std::string_view templateDirectory,
                          std::string_view componentDirectory, std::vector<FileFailure>* failures = nullptr);

// The whole command, with its message boxes: the first refusal, one box naming every
// file that failed, or the success box.
GenerationResult RunGenerateCommand(const GenerationContext& context);

// The text of the box that names failed files: each path in native form, the catalogue's
// text, and the system's reason on a line of its own.
std::string DescribeFileFailures(const std::vector<FileFailure>& failures);
