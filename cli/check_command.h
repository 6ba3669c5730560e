// `quorvel-gen check`: reads the catalogue and every template file it names and reports
// each problem as "FILE:LINE: MESSAGE" on standard output.
//
// Found: a bad header; a line whose keyword is unknown; a File line without a generated
// name; a template file that is missing, is a directory or cannot be read (at its File
// line); a "%%" without its closing "%%" in a template file or in a File line's names;
// a generated name that one template writes twice (at the second File line, names
// compared as written with "/" and "\" alike); a template or generated name that leaves
// its directory, either as written or once every marker in it expands to nothing.
// A template name that holds a marker is not looked for: it depends on the component.
#pragma once

#include "cli/command_line.h"

namespace cli {

// 0 when nothing was found, 1 otherwise (the catalogue missing included).
int RunCheckCommand(const CommandLine& line);

}  // namespace cli
