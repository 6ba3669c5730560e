#include "cli/output.h"

#include "cli/program_name.h"

#include <cerrno>

namespace cli {

namespace {
int firstStandardOutputError = 0;
}

void Write(std::FILE* stream, std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stream) != text.size() && stream == stdout &&
        firstStandardOutputError == 0)
        firstStandardOutputError = errno ? errno : EIO;
}

int StandardOutputError() { return firstStandardOutputError; }

void Complain(std::string_view text) {
    std::string line = std::string(ProgramName) + ": ";
    line += text;
    line += '\n';
    Write(stderr, line);
}

void Warn(std::string_view text) { Complain("warning: " + std::string(text)); }

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace cli
