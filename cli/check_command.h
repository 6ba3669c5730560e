// `quorvel-gen check`: reads the catalogue and every template file it names and reports
// each problem as "FILE:LINE: MESSAGE" on standard output.
//
// Found: a bad header (with what the line should be, and a byte-order mark or blanks at
// its end); a line whose keyword is unknown; a File line without a generated name; a
// template file that is missing, is a directory or cannot be read (at its File line); a
// "%%" without its closing "%%" in a template file or in a File line's names; a generated
// name that one template writes twice (at the second File line, names compared as
// written with "/" and "\" alike); a template or generated name that leaves its
// directory, either as written or once every marker in it expands to nothing; a
// generated name in a subfolder, which generating never creates; a template without a
// Description or without a File line (at its Template line); a Sample line without
// "=" or with a name that no marker can name; a Test line without a command; a second
// Description,
// Text, ParentClass or ParentFileName line of one template; a description that an
// earlier template has already; more than 65535 templates.
// Warned of ("FILE:LINE: warning: MESSAGE", the exit status unchanged): a marker that
// names no symbol the program sets but would with other letter case.
// A template name that holds a marker is not looked for: it depends on the component.
#pragma once

#include "cli/command_line.h"

namespace cli {

// 0 when nothing was found, 1 otherwise (the catalogue missing included).
int RunCheckCommand(const CommandLine& line);

}  // namespace cli
