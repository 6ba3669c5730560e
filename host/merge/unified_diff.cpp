/*
 * Builds a unified diff of two in-memory versions of one file with libgit2, freeing the patch and
 * the buffer through scope guards, and strips the index line whose object ids mean nothing here.
 */
#include "host/merge/unified_diff.h"

#include "host/merge/internal/git_library.h"

#include <git2.h>

namespace host {

Result<std::string> UnifiedDiff(std::string_view name, std::optional<std::string_view> before,
                                std::optional<std::string_view> after) {
    // Equal optionals, both absent or holding the same bytes, give an empty diff without touching
    // the library.
    if (before == after) return std::string();
    if (!git::LibraryReady()) return {git::LibraryError(), git::LibraryErrorText("diff failed")};
    struct Patch {
        git_patch* raw = nullptr;
        ~Patch() { git_patch_free(raw); }
    } patch;
    struct Buffer {
        git_buf raw = GIT_BUF_INIT;
        ~Buffer() { git_buf_dispose(&raw); }
    } text;
    const std::string path(name);
    // A null buffer is a side that does not exist; an empty file still needs a pointer.
    auto data = [](const std::optional<std::string_view>& side) -> const void* {
        if (!side) return nullptr;
        return side->empty() ? "" : side->data();
    };
    if (git_patch_from_buffers(&patch.raw, data(before), before ? before->size() : 0, path.c_str(), data(after),
                               after ? after->size() : 0, path.c_str(), nullptr) < 0 ||
        git_patch_to_buf(&text.raw, patch.raw) < 0)
        return {git::LibraryError(), git::LibraryErrorText("diff failed")};
    std::string diff(text.raw.ptr ? text.raw.ptr : "", text.raw.size);
    // The header's object ids name nothing outside a repository.
    const std::size_t index = diff.find("\nindex ");
    // Erases the whole index line with its LF and keeps the LF before it; requiring it to come
    // before the "--- " header means only a header line goes, never a changed line that starts
    // with "index".
    if (index != std::string::npos && index < diff.find("\n--- ")) diff.erase(index + 1, diff.find('\n', index + 1) - index);
    return diff;
}

}  // namespace host
