#include "cli/message_printer.h"

#include "cli/program_name.h"

namespace cli {

int MessagePrinter::show(const host::MessageBoxRequest& request) {
    std::fprintf(stream_, "%s: %s: %s\n", ProgramName, request.title.c_str(), request.text.c_str());
    std::fflush(stream_);
    return host::MessageBoxButtonOk;
}

}  // namespace cli
