// `quorvel-gen update DIR`: the component brought up to its template with the answers of
// its record (and any --set), the user's edits merged in.
#pragma once

#include "cli/command_line.h"

namespace cli {

int RunUpdateCommand(const CommandLine& line);

}  // namespace cli
