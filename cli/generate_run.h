// `quorvel-gen generate`: the windowed program's Generate command on a symbol table
// filled from the profile and the command line.
#pragma once

#include "cli/command_line.h"

namespace cli {

// 0 when every file was generated, 1 when a check refused, 2 when files failed, 64 for a
// template that the command line does not name unambiguously. Runs the dry run for --dry-run.
int RunGenerateCommandLine(const CommandLine& line);

}  // namespace cli
