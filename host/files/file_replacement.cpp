#include "host/files/file_replacement.h"

#include "host/files/file_kind.h"
#include "host/files/file_system.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <optional>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

std::error_code LastError() { return {errno ? errno : EIO, std::generic_category()}; }

// What a replacement keeps of the regular file it replaces.
struct KeptFile {
    mode_t permissions = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// What may be done to the entry at a native path; kept receives what the replacement of a
// regular file there keeps of it.
std::error_code InspectTarget(const std::string& native, std::optional<KeptFile>& kept) {
    kept.reset();
    struct stat st {};
    if (::lstat(native.c_str(), &st) != 0) return errno == ENOENT ? std::error_code() : LastError();
    FileKind kind = KindOfMode(st.st_mode);
    if (kind == FileKind::SymbolicLink) return {};
    if (std::error_code refusal = NotRegularReason(kind)) return refusal;
    // A file the user may not write is not replaced behind its back.
    if (::faccessat(AT_FDCWD, native.c_str(), W_OK, AT_EACCESS) != 0) return LastError();
    kept = KeptFile{static_cast<mode_t>(st.st_mode & 0777), st.st_uid, st.st_gid};
    return {};
}

// Gives the new file the replaced one's owner and group where the process may (root may
// give any; an owner may give a group it belongs to), then its permission bits, which a
// change of owner could have cut.
void TakeOver(int fd, const KeptFile& kept) {
    struct stat now {};
    if (::fstat(fd, &now) == 0 && (now.st_uid != kept.owner || now.st_gid != kept.group)) {
        if (::fchown(fd, kept.owner, kept.group) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), kept.group);
    }
    ::fchmod(fd, kept.permissions);
}

std::string DirectoryPart(const std::string& native) {
    auto slash = native.find_last_of('/');
    return slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
}

// A name no other run uses at the same moment; O_EXCL settles any clash.
std::string TemporaryName(const std::string& directory, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    auto tick = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    char name[64];
    std::snprintf(name, sizeof name, ".quorvel-%ld-%u-%llx.tmp", static_cast<long>(::getpid()),
                  counter.fetch_add(1) + attempt, tick & 0xFFFFFFFFull);
    return directory + name;
}

}  // namespace

FileReplacement::~FileReplacement() { discard(); }

FileReplacement::FileReplacement(FileReplacement&& other) noexcept { *this = std::move(other); }

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
    if (this != &other) {
        discard();
        fd_ = std::exchange(other.fd_, -1);
        target_ = std::move(other.target_);
        temporary_ = std::move(other.temporary_);
        writeBackStarted_ = std::exchange(other.writeBackStarted_, 0);
    }
    return *this;
}

Result<FileReplacement> FileReplacement::Begin(std::string_view hostPath, unsigned newFilePermissions) {
    auto native = ToNativePath(hostPath);
    if (!native || native->empty()) return std::make_error_code(std::errc::no_such_device);
    std::optional<KeptFile> kept;
    if (std::error_code refusal = InspectTarget(*native, kept)) return refusal;
    const std::string directory = DirectoryPart(*native);
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = TemporaryName(directory, attempt);
        // The umask applies to what open is given; a replaced file's bits are set as they were.
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        static_cast<mode_t>(newFilePermissions & 0777));
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return LastError();
        if (kept) TakeOver(fd, *kept);
        FileReplacement replacement;
        replacement.fd_ = fd;
        replacement.target_ = std::move(*native);
        replacement.temporary_ = std::move(temporary);
        return replacement;
    }
    return std::make_error_code(std::errc::file_exists);
}

void FileReplacement::startWriteBack(std::uint64_t size) {
    if (fd_ < 0 || size <= writeBackStarted_) return;
    // Without this the pages wait in memory until commit, which then waits for all of
    // them; started now, the device writes while the rest is made. Failure is harmless:
    // the sync finds the pages still dirty and writes them itself.
    ::sync_file_range(fd_, static_cast<off_t>(writeBackStarted_), static_cast<off_t>(size - writeBackStarted_),
                      SYNC_FILE_RANGE_WRITE);
    writeBackStarted_ = size;
}

std::error_code FileReplacement::commit() {
    if (fd_ < 0) return std::make_error_code(std::errc::bad_file_descriptor);
    std::error_code error;
    // A late write error (a full disk on some file systems) shows here, before the rename.
    if (::fdatasync(fd_) != 0) error = LastError();
    if (::close(std::exchange(fd_, -1)) != 0 && !error) error = LastError();
    if (!error && ::rename(temporary_.c_str(), target_.c_str()) != 0) error = LastError();
    if (error) {
        ::unlink(temporary_.c_str());
    }
    temporary_.clear();
    return error;
}

void FileReplacement::discard() {
    if (fd_ < 0) return;
    ::close(std::exchange(fd_, -1));
    ::unlink(temporary_.c_str());
    temporary_.clear();
}

std::error_code ReplacementRefusal(std::string_view hostPath) {
    auto native = ToNativePath(hostPath);
    if (!native || native->empty()) return std::make_error_code(std::errc::no_such_device);
    std::optional<KeptFile> kept;
    return InspectTarget(*native, kept);
}

}  // namespace host
