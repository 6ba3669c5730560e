// libgit2's process-wide state, set up on first use and torn down at exit so that leak
// checkers see nothing of it; and its last error as text.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace host::git {

bool LibraryReady();
// The library fails only when an allocation does.
std::error_code LibraryError();
// "libgit2: " and the library's own text, or fallback when it has none.
std::string LibraryErrorText(std::string_view fallback);

}  // namespace host::git
