/*
 * Writes the program's text to standard output and standard error, and remembers why the first
 * write to standard output failed so that the exit can report it. Complain and Warn put the
 * program name in front and go through Write. Printable escapes control bytes as \xNN, so
 * catalogue text cannot reach the terminal raw.
 */
#include "cli/output.h"

#include "cli/program_name.h"

#include <cerrno>

namespace cli {

namespace {
// Set only by the first short write to standard output; later failures keep the earlier reason.
int firstStandardOutputError = 0;
}

void Write(std::FILE* stream, std::string_view text) {
    errno = 0;
    // errno is cleared first, so a short write that sets no errno is recorded as EIO rather than a
    // stale value.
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

void Warn(std::string_view text) { Complain("warning: " + Printable(text, true)); }

namespace {

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

std::string Printable(std::string_view text, bool keepLineFeeds) {
    // Text without control bytes is returned as a plain copy. HasControlBytes counts LF, so text
    // whose only control bytes are line feeds takes the loop even with keepLineFeeds, with the
    // same result.
    if (!HasControlBytes(text)) return std::string(text);
    static constexpr char Digits[] = "0123456789abcdef";
    std::string printable;
    printable.reserve(text.size() + 8);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!IsControl(byte) || (keepLineFeeds && c == '\n')) {
            printable += c;
        } else {
            printable += "\\x";
            // The high nibble comes first, then the low one: ESC (0x1B) becomes "\x1b".
            printable += Digits[byte >> 4];
            printable += Digits[byte & 0xF];
        }
    }
    return printable;
}

bool HasControlBytes(std::string_view text) {
    for (const char c : text)
        if (IsControl(static_cast<unsigned char>(c))) return true;
    return false;
}

std::string Quote(std::string_view text) { return "\"" + Printable(text) + "\""; }

}  // namespace cli
