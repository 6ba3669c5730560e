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
    std::size_t start = line.find("\": ");
    if (start == std::string::npos) return "malformed: " + line;
    start += 3;
    std::size_t end = line.find_first_not_of("0123456789", start);
    if (end == start || end == std::string::npos || line[start] == '0') return "malformed: " + line;
    return line.substr(0, start) + "N" + line.substr(end);
}

}  // namespace

TraceCapture::TraceCapture() {
    activeLines = &lines_;
    host::SetTraceOutputRoutine(Capture);
}

TraceCapture::~TraceCapture() {
    host::SetTraceLevel(0);
    host::SetTraceOutputRoutine(nullptr);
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
