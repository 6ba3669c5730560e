// The Generate command: check the component description and the output directory,
// create the component directory and expand every file of the chosen template into it.
#pragma once

#include "engine/file_failure.h"
#include "engine/generation_context.h"
#include "resources/problem.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// What one run came to; the caller tells the user.
struct GenerationResult {
    enum class Status { Refused, FilesFailed, Completed };
    Status status = Status::Refused;
    Problem refusal;  // Refused: the check that refused
    std::string componentDirectory;
    std::vector<FileFailure> failures;
    // Set when the run itself was cut short (out of memory): failures are then incomplete.
    std::error_code stoppedBy = {};
};

// The first check of the description and the output directory that fails; nothing when
// both are acceptable.
std::optional<Problem> CheckGenerationRequest(const GenerationContext& context);

// The definition file the run's catalogue came from, as a host path.
std::string DefinitionPathOf(const GenerationContext& context);

// The component directory the symbols name: "outputpath", a "\" where it has none at
// its end, and "filename".
std::string ComponentDirectoryOf(const GenerationContext& context);

// The whole command: the first refusal, or the component directory created and every
// file attempted. Every file is written first and put in place after one sync of them
// all, so that many small files cost one wait for the device. Never throws out of memory; the result says so instead.
GenerationResult RunGenerateCommand(const GenerationContext& context);
