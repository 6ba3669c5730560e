#include "host/files/file_replacement.h"

#include "host/files/file_kind.h"
#include "host/files/file_system.h"

#include <cerrno>
#include <optional>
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

// What may be done to the entry name in the directory; kept receives what the
// replacement of a regular file there keeps of it.
std::error_code InspectTarget(int directory, const std::string& name, std::optional<KeptFile>& kept) {
    kept.reset();
    struct stat st {};
    if (::fstatat(directory, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? std::error_code() : LastError();
    FileKind kind = KindOfMode(st.st_mode);
    if (kind == FileKind::SymbolicLink) return {};
    if (std::error_code refusal = NotRegularReason(kind)) return refusal;
    // A file the user may not write is not replaced behind its back.
    if (::faccessat(directory, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) return LastError();
    kept = KeptFile{static_cast<mode_t>(st.st_mode & 0777), st.st_uid, st.st_gid};
    return {};
}

// Gives the new file the replaced one's owner and group where the process may (root may
// give any; an owner may give a group it belongs to), then its permission bits, which a
// change of owner could have cut.
void TakeOver(int fd, const KeptFile& kept) {
    struct stat now {};
    if (::fstat(fd, &now) == 0 && (now.st_uid != kept.owner || now.st_gid != kept.group)) {
        if (::fchown(fd, kept.owner, kept.group) != 0 && ::fchown(fd, static_cast<uid_t>(-1), kept.group) != 0) {
            // Neither could be kept: the new file stays the process's, as any new file would.
        }
    }
    ::fchmod(fd, kept.permissions);
}

struct SplitPath {
    std::string directory;  // host path
    std::string name;
};

// The directory part of a host path (the current directory for a bare name) and the
// native name of its last part.
Result<SplitPath> Split(std::string_view hostPath) {
    auto native = ToNativePath(hostPath);
    if (!native || native->empty()) return std::make_error_code(std::errc::no_such_device);
    const auto slash = native->find_last_of('/');
    if (slash == std::string::npos) return SplitPath{".", *native};
    if (slash + 1 == native->size()) return std::make_error_code(std::errc::is_a_directory);
    return SplitPath{slash == 0 ? std::string("/") : native->substr(0, slash), native->substr(slash + 1)};
}

}  // namespace

FileReplacement::~FileReplacement() { discard(); }

FileReplacement::FileReplacement(FileReplacement&& other) noexcept { *this = std::move(other); }

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
    if (this != &other) {
        discard();
        ownDirectory_ = std::move(other.ownDirectory_);
        steps_ = std::exchange(other.steps_, nullptr);
        directory_ = std::exchange(other.directory_, -1);
        fd_ = std::exchange(other.fd_, -1);
        target_ = std::move(other.target_);
        temporary_ = std::move(other.temporary_);
        writeBackStarted_ = std::exchange(other.writeBackStarted_, 0);
    }
    return *this;
}

Result<FileReplacement> FileReplacement::Begin(const DirectoryHandle& directory, std::string_view name,
                                               unsigned newFilePermissions, FileWriteService& steps) {
    const std::string target(name);
    std::optional<KeptFile> kept;
    if (std::error_code refusal = InspectTarget(directory.fd(), target, kept)) return refusal;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        // Registered before it exists, so that no moment of the file's life escapes the
        // handler of an interruption.
        auto temporary = std::make_unique<TemporaryRegistration>(directory, TemporaryName(attempt));
        steps.before(FileWriteService::Step::Create);
        // The umask applies to what open is given; a replaced file's bits are set as they were.
        int fd = ::openat(directory.fd(), temporary->name(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          static_cast<mode_t>(newFilePermissions & 0777));
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return LastError();
        if (kept) TakeOver(fd, *kept);
        FileReplacement replacement;
        replacement.directory_ = directory.fd();
        replacement.steps_ = &steps;
        replacement.fd_ = fd;
        replacement.target_ = target;
        replacement.temporary_ = std::move(temporary);
        return replacement;
    }
    return std::make_error_code(std::errc::file_exists);
}

Result<FileReplacement> FileReplacement::Begin(std::string_view hostPath, unsigned newFilePermissions,
                                               FileWriteService& steps) {
    Result<SplitPath> split = Split(hostPath);
    if (!split) return split.error();
    Result<DirectoryHandle> directory = DirectoryHandle::OpenChosen(split->directory);
    if (!directory) return directory.error();
    Result<FileReplacement> replacement = Begin(*directory, split->name, newFilePermissions, steps);
    if (replacement) replacement->ownDirectory_ = std::move(*directory);
    return replacement;
}

void FileReplacement::startWriteBack(std::uint64_t size) {
    if (fd_ < 0 || size <= writeBackStarted_) return;
    // Without this the pages wait in memory until the sync, which then waits for all of
    // them; started now, the device writes while the rest is made. Failure is harmless:
    // the sync finds the pages still dirty and writes them itself.
    ::sync_file_range(fd_, static_cast<off_t>(writeBackStarted_), static_cast<off_t>(size - writeBackStarted_),
                      SYNC_FILE_RANGE_WRITE);
    writeBackStarted_ = size;
}

std::error_code FileReplacement::commit() {
    if (fd_ < 0) return std::make_error_code(std::errc::bad_file_descriptor);
    std::error_code error;
    steps_->before(FileWriteService::Step::Sync);
    // A late write error (a full disk on some file systems) shows here, before the rename.
    if (::fdatasync(fd_) != 0) error = LastError();
    if (::close(std::exchange(fd_, -1)) != 0 && !error) error = LastError();
    if (error) {
        temporary_->removeFile();
        temporary_.reset();
        return error;
    }
    return place();
}

std::error_code FileReplacement::finishWriting() {
    if (fd_ < 0) return std::make_error_code(std::errc::bad_file_descriptor);
    std::error_code error;
    // A large file's last part joins what is on its way; a small file waits for the sync,
    // which writes it with the others for less than a call of its own costs.
    if (writeBackStarted_ > 0) ::sync_file_range(fd_, static_cast<off_t>(writeBackStarted_), 0, SYNC_FILE_RANGE_WRITE);
    if (::close(std::exchange(fd_, -1)) != 0) error = LastError();
    if (error) {
        temporary_->removeFile();
        temporary_.reset();
    }
    return error;
}

std::error_code FileReplacement::place() {
    if (!temporary_ || fd_ >= 0) return std::make_error_code(std::errc::bad_file_descriptor);
    std::error_code error;
    steps_->before(FileWriteService::Step::Rename);
    if (::renameat(directory_, temporary_->name(), directory_, target_.c_str()) != 0) {
        error = LastError();
        temporary_->removeFile();
    }
    temporary_.reset();
    return error;
}

void FileReplacement::discard() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (temporary_) {
        temporary_->removeFile();
        temporary_.reset();
    }
}

std::error_code ReplacementRefusal(const DirectoryHandle& directory, std::string_view name) {
    std::optional<KeptFile> kept;
    return InspectTarget(directory.fd(), std::string(name), kept);
}

std::error_code ReplacementRefusal(std::string_view hostPath) {
    Result<SplitPath> split = Split(hostPath);
    if (!split) return split.error();
    Result<DirectoryHandle> directory = DirectoryHandle::OpenChosen(split->directory);
    if (!directory) return directory.error() == std::errc::no_such_file_or_directory ? std::error_code() : directory.error();
    return ReplacementRefusal(*directory, split->name);
}

std::error_code SyncFileSystem(const DirectoryHandle& directory) {
    if (::syncfs(directory.fd()) != 0) return LastError();
    return {};
}

}  // namespace host
