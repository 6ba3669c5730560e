// What the core reports instead of showing it: the message that names a problem, the
// system's reason when there is one, and the line of the file where a reader found it.
#pragma once

#include <cstdint>
#include <system_error>

struct Problem {
    std::uint16_t messageId = 0;
    std::error_code systemReason = {};
    unsigned line = 0;  // numbered from 1; 0 when the problem is about no line
    bool operator==(const Problem&) const = default;
};
