// `status DIR`: whether a generated component is in step with its record and its template.
#pragma once

#include "cli/command_line.h"

namespace cli {

int RunStatusCommand(const CommandLine& line);

}  // namespace cli
