/*
 * Wraps a directory descriptor so that entries are reached by name relative to it. OpenChosen
 * opens the starting directory and follows links on the way. openChild, openOrMakeChild, readFile
 * and removeFile then take only single-part names and refuse links, so nothing below can be
 * redirected once it is open. ownershipRefusal and lockForRun guard a directory before a run
 * writes in it. ChildDirectoryRefusal answers in advance what openChild would.
 */
#include "host/files/directory_handle.h"

#include "host/files/file_system.h"
#include "host/files/write_refusal.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

std::error_code LastError() { return {errno ? errno : EIO, std::generic_category()}; }

// Retries an open that a signal interrupted; extra adds flags such as O_NOFOLLOW.
int OpenDirectoryAt(int parent, const char* name, int extra) {
    int fd;
    do {
        fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | extra);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// What stands at name now: a link, a directory, something else, or nothing.
enum class Entry { Link, Directory, Other, Missing };

Entry EntryAt(int parent, const std::string& name) {
    struct stat st {};
    if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Entry::Missing;
    if (S_ISLNK(st.st_mode)) return Entry::Link;
    return S_ISDIR(st.st_mode) ? Entry::Directory : Entry::Other;
}

bool IsOnePart(std::string_view name) {
    // Rejects an empty name, ".", "..", a separator or a NUL, so a name cannot leave this
    // directory.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace

DirectoryHandle::~DirectoryHandle() {
    if (fd_ >= 0) ::close(fd_);
}

// The moved-from handle is left with -1, so only one destructor closes the descriptor.
DirectoryHandle::DirectoryHandle(DirectoryHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DirectoryHandle& DirectoryHandle::operator=(DirectoryHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Result<DirectoryHandle> DirectoryHandle::OpenChosen(std::string_view hostPath) {
    auto native = ToNativePath(hostPath);
    // A path that cannot be converted, or converts to nothing, is no_such_device. Links on the
    // chosen path are followed.
    if (!native || native->empty()) return std::make_error_code(std::errc::no_such_device);
    int fd = OpenDirectoryAt(AT_FDCWD, native->c_str(), 0);
    if (fd < 0) return LastError();
    return DirectoryHandle(fd);
}

Result<DirectoryHandle> DirectoryHandle::openChild(std::string_view name) const {
    if (!IsOnePart(name)) return std::make_error_code(std::errc::invalid_argument);
    const std::string own(name);
    for (int attempt = 0;; ++attempt) {
        int fd = OpenDirectoryAt(fd_, own.c_str(), O_NOFOLLOW);
        if (fd >= 0) return DirectoryHandle(fd);
        const std::error_code failure = LastError();
        // The system says ELOOP or ENOTDIR for a link; which of them varies.
        if (failure == std::errc::too_many_symbolic_link_levels) return WriteRefusal::SymbolicLink;
        // Any other failure, a missing entry among them, is passed on unchanged.
        if (failure != std::errc::not_a_directory) return failure;
        // ENOTDIR alone does not tell a link from a file, so the entry is looked at without
        // following it.
        switch (EntryAt(fd_, own)) {
            case Entry::Link: return WriteRefusal::SymbolicLink;
            case Entry::Other: return failure;
            case Entry::Missing:
            case Entry::Directory:
                // Swapped since the open: look again, a few times, rather than guess.
                if (attempt < 3) continue;
                return WriteRefusal::SymbolicLink;
        }
    }
}

Result<DirectoryHandle> DirectoryHandle::openOrMakeChild(std::string_view name) const {
    if (!IsOnePart(name)) return std::make_error_code(std::errc::invalid_argument);
    const std::string own(name);
    // mkdirat never follows a link in the name's place: it fails with EEXIST instead.
    if (::mkdirat(fd_, own.c_str(), 0777) != 0 && errno != EEXIST) return LastError();
    Result<DirectoryHandle> opened = openChild(name);
    // Something else by that name: it is why no directory could be made.
    if (!opened && opened.error() == std::errc::not_a_directory) return std::make_error_code(std::errc::file_exists);
    return opened;
}

std::error_code DirectoryHandle::ownershipRefusal(const DirectoryHandle& child) const {
    struct stat parent {}, own {};
    if (::fstat(fd_, &parent) != 0 || ::fstat(child.fd_, &own) != 0) return LastError();
    // Shared means sticky and writable by others, as with mode 1777.
    const bool shared = (parent.st_mode & S_ISVTX) && (parent.st_mode & S_IWOTH);
    // Compared with the effective user, the one the process acts as.
    if (shared && own.st_uid != ::geteuid()) return WriteRefusal::OtherUsersDirectory;
    return {};
}

std::error_code DirectoryHandle::lockForRun(std::chrono::milliseconds patience) const {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // Non-blocking so that the wait can be bounded; a patience of zero tries once and then
        // answers Busy.
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return {};
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return LastError();
        if (std::chrono::steady_clock::now() >= giveUp) return WriteRefusal::Busy;
        // Polls every 50 ms, so the wait can run past patience by up to that much.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

Result<std::string> DirectoryHandle::readFile(std::string_view name, std::size_t limit) const {
    if (!IsOnePart(name)) return std::make_error_code(std::errc::invalid_argument);
    // O_NONBLOCK keeps a FIFO from blocking the open; the S_ISREG check below then refuses it.
    const int fd = ::openat(fd_, std::string(name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ELOOP ? std::error_code(WriteRefusal::SymbolicLink) : LastError();
    struct stat st {};
    std::error_code error;
    if (::fstat(fd, &st) != 0) error = LastError();
    else if (!S_ISREG(st.st_mode)) error = std::make_error_code(std::errc::invalid_argument);
    std::string bytes;
    if (!error) bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), limit));
    char buffer[16 * 1024];
    while (!error) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = LastError();
        if (got <= 0) break;
        // Exactly limit bytes are accepted: with a limit of 100, a 100-byte file is read and a
        // 101-byte file is refused.
        if (bytes.size() + static_cast<std::size_t>(got) > limit) error = std::make_error_code(std::errc::file_too_large);
        else bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (error) return error;
    return bytes;
}

std::error_code DirectoryHandle::removeFile(std::string_view name) const {
    if (!IsOnePart(name)) return std::make_error_code(std::errc::invalid_argument);
    // With flags 0 a directory is not removed, and a link is removed itself rather than its
    // target.
    if (::unlinkat(fd_, std::string(name).c_str(), 0) != 0) return LastError();
    return {};
}

std::error_code ChildDirectoryRefusal(const DirectoryHandle& parent, std::string_view name) {
    auto child = parent.openChild(name);
    if (!child) return child.error();
    // Refused first as openChild would refuse it, then as ownershipRefusal would.
    return parent.ownershipRefusal(*child);
}

}  // namespace host
