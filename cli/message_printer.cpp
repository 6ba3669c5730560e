/*
 * Writes a box as a single line and flushes at once, so the line appears before any output that
 * follows it.
 */
#include "cli/message_printer.h"

#include "cli/program_name.h"

namespace cli {

void PrintMessageBox(const host::MessageBoxRequest& box, std::FILE* stream) {
    std::fprintf(stream, "%s: %s: %s\n", ProgramName, box.title.c_str(), box.text.c_str());
    std::fflush(stream);
}

}  // namespace cli
