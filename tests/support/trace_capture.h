// Catches the trace lines written while it lives; afterwards the trace level is 0 again
// and lines go to standard error.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// One trace line without its source line number, which moves with the code.
struct TraceLine {
    std::string stem;
    std::string className;
    std::string method;
    bool operator==(const TraceLine&) const = default;
};

inline void PrintTo(const TraceLine& line, std::ostream* out) {
    *out << line.stem << ' ' << line.className << ':' << line.method;
}

// Reads "\"<stem>\": <line>:\tIn <class>:<method> \n" with a positive line number;
// nothing for a line of any other form.
std::optional<TraceLine> ParseTraceLine(std::string_view text);

class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    std::string text() const;
    void clear() { lines_.clear(); }

    // Each line with its source line number as "N"; a line not of the fixed form
    // becomes "malformed: <line>".
    std::vector<std::string> withoutLineNumbers() const;

private:
    std::vector<std::string> lines_;
};

}  // namespace testing_support
