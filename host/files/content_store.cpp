/*
 * Keeps files under their fingerprint in one store directory, which is created when the store is
 * opened and then reached through an open handle. keep copies a source into a temporary in the
 * store and hashes the bytes as they pass. It renames the copy to the fingerprint only when the
 * hashes match, and otherwise discards it. IsFingerprint limits every name to hexadecimal digits
 * before it is used.
 */
#include "host/files/content_store.h"

#include "host/files/content_hash.h"
#include "host/files/file_replacement.h"
#include "host/files/file_system.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

std::error_code LastError() { return {errno ? errno : EIO, std::generic_category()}; }

// A fingerprint is a name of hexadecimal digits and nothing else: it cannot reach outside.
bool IsFingerprint(std::string_view name) {
    return !name.empty() && name.size() <= 128 && name.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::error_code MakeDirectories(const std::string& native) {
    // Walks upwards on ENOENT. For /a/b/c with only / present, c fails, b fails, /a is made, then
    // b, then c. An existing non-directory also passes here, and the open that follows refuses it.
    if (::mkdir(native.c_str(), 0777) == 0 || errno == EEXIST) return {};
    if (errno != ENOENT) return LastError();
    const auto slash = native.find_last_of('/');
    // With no parent left to make (a bare name, or one directly under /), the first failure
    // stands.
    if (slash == std::string::npos || slash == 0) return LastError();
    if (std::error_code parent = MakeDirectories(native.substr(0, slash))) return parent;
    if (::mkdir(native.c_str(), 0777) == 0 || errno == EEXIST) return {};
    return LastError();
}

}  // namespace

Result<ContentStore> ContentStore::Open(const std::string& nativeDirectory) {
    if (std::error_code made = MakeDirectories(nativeDirectory)) return made;
    Result<DirectoryHandle> handle = DirectoryHandle::OpenChosen(nativeDirectory);
    if (!handle) return handle.error();
    ContentStore store;
    store.directory_ = nativeDirectory;
    store.handle_ = std::move(*handle);
    return store;
}

bool ContentStore::holds(std::string_view fingerprint) const {
    if (!IsFingerprint(fingerprint)) return false;
    struct stat st {};
    return ::fstatat(handle_.fd(), std::string(fingerprint).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(st.st_mode);
}

std::string ContentStore::pathOf(std::string_view fingerprint) const {
    return directory_ + "/" + std::string(fingerprint);
}

std::error_code ContentStore::keep(std::string_view hostPath, std::string_view fingerprint) const {
    if (!IsFingerprint(fingerprint)) return std::make_error_code(std::errc::invalid_argument);
    // Already held: the single copy is shared, so the source is not read at all.
    if (holds(fingerprint)) return {};
    auto native = ToNativePath(hostPath);
    if (!native) return native.error();
    // O_NONBLOCK keeps a named pipe from stalling the open before the regular-file check below.
    const int source = ::open(native->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (source < 0) return LastError();
    struct stat st {};
    if (::fstat(source, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(source);
        return std::make_error_code(std::errc::invalid_argument);
    }
    // Read-only: what is kept is never changed.
    Result<FileReplacement> copy = FileReplacement::Begin(handle_, fingerprint, 0444);
    if (!copy) {
        ::close(source);
        return copy.error();
    }
    ContentHash hash;
    std::error_code error;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(source, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = LastError();
        if (got <= 0) break;
        hash.add(std::string_view(buffer, static_cast<std::size_t>(got)));
        // Loops over short writes; a write of zero bytes counts as an I/O error.
        for (ssize_t done = 0; done < got && !error;) {
            const ssize_t wrote = ::write(copy->fd(), buffer + done, static_cast<std::size_t>(got - done));
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) error = wrote < 0 ? LastError() : std::make_error_code(std::errc::io_error);
            else done += wrote;
        }
        if (error) break;
    }
    ::close(source);
    // The hash is of the bytes actually copied, so a source that changed since it was
    // fingerprinted is dropped rather than stored under the wrong name.
    if (!error && hash.hex() != fingerprint) error = std::make_error_code(std::errc::operation_canceled);
    if (error) {
        copy->discard();
        return error;
    }
    return copy->commit();
}

}  // namespace host
