// A file replaced whole or not at all: the new contents go to a file of their own beside
// the target, which takes the target's place in one rename once it is complete and on
// the device. Until then, and after any failure, the target is exactly as it was. Every
// call names the file relative to its open directory, so a link swapped into the path
// meanwhile changes nothing.
#pragma once

#include "host/files/directory_handle.h"
#include "host/files/file_write.h"
#include "host/files/temporary_files.h"
#include "host/result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace host {

class FileReplacement {
public:
    FileReplacement() = default;
    // An unfinished replacement is discarded.
    ~FileReplacement();
    FileReplacement(FileReplacement&& other) noexcept;
    FileReplacement& operator=(FileReplacement&& other) noexcept;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Opens an empty file in the directory for the new contents of its entry name; the
    // directory must stay open until the replacement is placed or discarded. Refused, with
    // its reason, for a target that ReplacementRefusal refuses. A new file gets the
    // permission bits given (never setuid, setgid or sticky) less the umask; a file that
    // replaces another keeps that one's permission bits, and its owner and group as far as
    // the process may set them (all of them as root). A signal that ends the process
    // removes the new file (RemoveTemporariesOnInterrupt).
    // Each step is told to steps before it is taken.
    static Result<FileReplacement> Begin(const DirectoryHandle& directory, std::string_view name,
                                         unsigned newFilePermissions = 0666,
                                         FileWriteService& steps = SystemFileWrites());
    // The same for a host path the user chose, links on the way to its directory followed.
    static Result<FileReplacement> Begin(std::string_view hostPath, unsigned newFilePermissions = 0666,
                                         FileWriteService& steps = SystemFileWrites());

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // Asks the system to start writing the file's first size bytes to its device now,
    // as they come, rather than all at the sync. Only a hint: the sync still waits for
    // them and reports what failed.
    void startWriteBack(std::uint64_t size);

    // Syncs the file and puts it in the target's place: a symbolic link there is replaced
    // itself, never written through. On failure the new file is removed.
    std::error_code commit();

    // For many files at once: closes the written file and starts writing it to the device.
    // SyncFileSystem then waits for all of them at once, and place renames each. On failure
    // the new file is removed.
    std::error_code finishWriting();
    // After finishWriting and a SyncFileSystem that succeeded: the rename of commit.
    std::error_code place();

    // Removes the new file; the target stays as it was.
    void discard();

private:
    DirectoryHandle ownDirectory_;  // when begun by path
    FileWriteService* steps_ = nullptr;
    int directory_ = -1;
    int fd_ = -1;
    std::string target_;
    std::unique_ptr<TemporaryRegistration> temporary_;
    std::uint64_t writeBackStarted_ = 0;
};

// Why the entry name in the directory cannot be replaced by a new regular file: it is a
// directory, a named pipe, a device or a socket, or a regular file that may not be
// written. Nothing when it can be replaced or does not exist yet.
std::error_code ReplacementRefusal(const DirectoryHandle& directory, std::string_view name);
std::error_code ReplacementRefusal(std::string_view hostPath);

// Waits until every file written on the directory's file system is on its device, as one
// sync for many finished replacements; the first write-back failure since the directory
// was opened.
std::error_code SyncFileSystem(const DirectoryHandle& directory);

}  // namespace host
