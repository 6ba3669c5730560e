// What an update changes in one file, as a unified diff a reader or `patch` knows.
#pragma once

#include "host/result.h"

#include <optional>
#include <string>
#include <string_view>

namespace host {

// The diff from before to after of the file called name (both "a/name" and "b/name" in
// the headers); an absent side is /dev/null. Empty when the two are the same. A side that
// is not text gives the one line "Binary files ... differ".
Result<std::string> UnifiedDiff(std::string_view name, std::optional<std::string_view> before,
                                std::optional<std::string_view> after);

}  // namespace host
