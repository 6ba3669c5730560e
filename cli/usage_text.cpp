/*
 * Builds the texts printed for --help, --version and after a usage error, each starting from
 * ProgramName so that the program's name appears as configured. HelpText is one concatenation of
 * string literals joined to the name; its columns are aligned by hand, with descriptions starting
 * at column 27, so an edit must keep that padding. Nothing here reads the options it describes:
 * the help text and the code that acts on the options are kept apart, and a change to one has to
 * be carried into the other by hand.
 */
#include "cli/usage_text.h"

#include "cli/program_name.h"
#include "resources/product.h"

namespace cli {

std::string HelpText() {
    // name is a std::string so the first + concatenates strings; "Usage: " + a char pointer alone
    // would not compile.
    std::string name = ProgramName;
    // The adjacent literals up to the semicolon are joined by the compiler into one operand, so
    // the whole text costs only a few concatenations.
    return "Usage: " + name + " [--catalogue FILE] COMMAND [OPTION]...\n" +
           "Generates component source files from the Quorvel template catalogue, as the\n"
           "Generate command of the windowed program does. Never prompts, never reads\n"
           "standard input.\n"
           "\n"
           "Commands:\n"
           "  list [--long]           print one template a line: its index, a tab, its\n"
           "                          description; --long adds tab-indented lines with the\n"
           "                          parent class, parent file name, text and file pairs\n"
           "  generate --template INDEX|DESCRIPTION [--set NAME=VALUE]... [--output DIR]\n"
           "           [--profile FILE] [--dry-run]\n"
           "                          generate the template's files into a new folder,\n"
           "                          named by the symbol filename, in the output folder\n"
           "  check                   report problems of the catalogue and its template\n"
           "                          files as FILE:LINE: MESSAGE on standard output\n"
           "  status DIR              whether the component generated in DIR is in step\n"
           "                          with its template and which files were edited,\n"
           "                          deleted or hold conflict markers, a line each\n"
           "\n"
           "Options:\n"
           "  --catalogue FILE        the template definition file (default: QUORVEL.DAT\n"
           "                          beside the program); template files are relative to\n"
           "                          its directory\n"
           "  --template INDEX|DESCRIPTION\n"
           "                          the template by its index from 'list' (digits only)\n"
           "                          or by its exact description, which must be unique\n"
           "  --set NAME=VALUE        set a symbol after the settings; repeatable, applied\n"
           "                          in order (partname, filename, category, kind,\n"
           "                          displayname, or any symbol a template uses);\n"
           "                          runtimelib follows the final compiler unless set\n"
           "  --output DIR            the output directory (overrides outputpath)\n"
           "  --profile FILE          read the settings from this profile file instead of\n"
           "                          the user's profile (~/.config/Quorvel/Quorvel.ini)\n"
           "  --dry-run               write nothing; print each template file and the file\n"
           "                          it would become, tab-separated, and warn on standard\n"
           "                          error of what would fail or surprise\n"
           "  --long                  (list) show each template in full\n"
           "  --help                  print this help and exit\n"
           "  --version               print the version and exit\n"
           "Options take their value after '=' or as the next argument; '--' ends the\n"
           "options.\n"
           "\n"
           "Exit status:\n"
           "  0   success (check: no problems; dry run: nothing would fail)\n"
           "  1   a check refused the request, the catalogue could not be read, check\n"
           "      found problems, or writing standard output failed\n"
           "  2   some files were not generated (dry run: would not be)\n"
           "  3   status: the template changed, or files were edited, deleted or hold\n"
           "      conflict markers\n"
           "  64  usage error\n";
}

// ProgramName is wrapped in std::string so the + chain works on strings; ProductName and
// ProductVersion are appended as they are.
std::string VersionText() { return std::string(ProgramName) + " (" + ProductName + ") " + ProductVersion + "\n"; }

// Same wrapping as VersionText, for the one-line hint.
std::string TryHelpText() { return "Try '" + std::string(ProgramName) + " --help' for more information.\n"; }

}  // namespace cli
