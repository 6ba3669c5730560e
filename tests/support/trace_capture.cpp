/*
 * Sends the host's trace output into a vector for a test's lifetime, through a file-scope pointer
 * that the plain-function output routine reads. Captured lines can be parsed into stem, class and
 * method so that tests compare them without line numbers. The destructor resets the trace level
 * and routine, and clears the pointer only if it still points at this capture.
 */
#include "support/trace_capture.h"

#include "host/object_model.h"

namespace testing_support {
namespace {

// The output routine is a plain function, so it finds the capture through this.
std::vector<std::string>* activeLines = nullptr;

void Capture(std::string_view line) {
    if (activeLines) activeLines->emplace_back(line);
}

std::string WithoutLineNumber(const std::string& line) {
    const std::optional<TraceLine> read = ParseTraceLine(line);
    if (!read) return "malformed: " + line;
    return "\"" + read->stem + "\": N:\tIn " + read->className + ":" + read->method + " \n";
}

}  // namespace

std::optional<TraceLine> ParseTraceLine(std::string_view text) {
    auto takeUntil = [&text](std::string_view delimiter) -> std::optional<std::string> {
        std::size_t at = text.find(delimiter);
        // A delimiter at position 0 would leave an empty part, which is refused, so every field of
        // a parsed line is non-empty.
        if (at == std::string_view::npos || at == 0) return std::nullopt;
        std::string part(text.substr(0, at));
        text.remove_prefix(at + delimiter.size());
        return part;
    };
    if (!text.starts_with('"')) return std::nullopt;
    text.remove_prefix(1);
    auto stem = takeUntil("\": ");
    auto number = takeUntil(":\tIn ");
    auto className = takeUntil(":");
    auto method = takeUntil(" \n");
    if (!stem || !number || !className || !method || !text.empty()) return std::nullopt;
    // Digits only and no leading zero: "12" passes, while "0" and "012" fail.
    if (number->find_first_not_of("0123456789") != std::string::npos || (*number)[0] == '0') return std::nullopt;
    return TraceLine{*stem, *className, *method};
}

TraceCapture::TraceCapture() {
    activeLines = &lines_;
    host::SetTraceOutputRoutine(Capture);
}

TraceCapture::~TraceCapture() {
    host::SetTraceLevel(0);
    host::SetTraceOutputRoutine(nullptr);
    // A capture made later has taken the pointer over, so it is left in place for that one.
    if (activeLines == &lines_) activeLines = nullptr;
}

std::string TraceCapture::text() const {
    std::string all;
    for (const auto& line : lines_) all += line;
    return all;
}

std::vector<std::string> TraceCapture::withoutLineNumbers() const {
    std::vector<std::string> result;
    for (const auto& line : lines_) result.push_back(WithoutLineNumber(line));
    return result;
}

}  // namespace testing_support
