/*
 * Starts libgit2 once per process on first call, shuts it down at exit, and turns its last error
 * into text.
 */
#include "host/merge/internal/git_library.h"

#include <git2.h>

namespace host::git {

bool LibraryReady() {
    struct Library {
        int state = git_libgit2_init();
        ~Library() {
            // Only a successful init, which returns a positive count, is balanced by a shutdown.
            if (state > 0) git_libgit2_shutdown();
        }
    };
    static const Library library;
    return library.state > 0;
}

std::error_code LibraryError() { return std::make_error_code(std::errc::not_enough_memory); }

std::string LibraryErrorText(std::string_view fallback) {
    const git_error* error = git_error_last();
    return "libgit2: " + (error && error->message ? std::string(error->message) : std::string(fallback));
}

}  // namespace host::git
