// `quorvel-gen template new DESCRIPTION --from DIR [--replace TEXT=SYMBOL]... [--exclude GLOB]...`:
// a template made from a working project, added to the user catalogue.
//
// Only the program's own symbols may be replaced: they are the ones generate and the
// window always ask for, so the template works wherever the catalogue is read. Refused
// before anything is written (exit 1): a symbol that is not the program's; one TEXT for
// two symbols; a description that the user or the installed catalogue has already, that
// is digits only (--template would take it for an index) or holds a control character;
// DIR missing or no directory; a symbolic link, a special file or a file in a subfolder
// of DIR (generating makes no folders: leave them out with --exclude); a file or file name
// holding "%%" (the marker language has no escape); a file name with a control character,
// "\" or a leading blank; a catalogue line over 159 characters; a user catalogue that the
// reader refuses. A template copy's name has "_" for each blank, since a File line's first
// name ends at a blank. .git and .quorvel are always left out.
#pragma once

#include "cli/command_line.h"

namespace cli {

// 0 when the template was made, 1 when it was refused or could not be written.
int RunTemplateNewCommand(const CommandLine& line);

}  // namespace cli
