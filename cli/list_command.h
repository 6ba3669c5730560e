// `quorvel-gen list [--long]`.
#pragma once

#include "cli/command_line.h"

namespace cli {

// One template a line on standard output: its index, a tab, its description. With
// --long, each is followed by tab-indented "Keyword: value" lines in the definition
// file's own words: ParentClass, ParentFileName, Text and one File line per pair.
int RunListCommand(const CommandLine& line);

}  // namespace cli
