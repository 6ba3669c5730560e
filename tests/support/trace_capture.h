// Catches the trace lines written while it lives; afterwards the trace level is 0 again
// and lines go to standard error.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    std::string text() const;
    void clear() { lines_.clear(); }

    // Each line with its source line number, which must be a positive number, as "N";
    // a line without one becomes "malformed: <line>".
    std::vector<std::string> withoutLineNumbers() const;

private:
    std::vector<std::string> lines_;
};

}  // namespace testing_support
