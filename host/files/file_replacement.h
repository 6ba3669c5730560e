// A file replaced whole or not at all: the new contents go to a file of their own beside
// the target, which takes the target's place in one rename once it is complete. Until
// then, and after any failure, the target is exactly as it was.
#pragma once

#include "host/result.h"

#include <cstdint>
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

    // Opens an empty file in the target's directory for the new contents. Refused, with
    // its reason, for a target that ReplacementRefusal refuses. A new file gets the
    // permission bits given (never setuid, setgid or sticky) less the umask; a file that
    // replaces another keeps that one's permission bits, and its owner and group as far as
    // the process may set them (all of them as root).
    static Result<FileReplacement> Begin(std::string_view hostPath, unsigned newFilePermissions = 0666);

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // Asks the system to start writing the file's first size bytes to its device now,
    // as they come, rather than all in commit's sync. Only a hint: commit still syncs
    // and reports what failed.
    void startWriteBack(std::uint64_t size);

    // Puts the finished file in the target's place: a symbolic link there is replaced
    // itself, never written through. On failure the new file is removed.
    std::error_code commit();

    // Removes the new file; the target stays as it was.
    void discard();

private:
    int fd_ = -1;
    std::string target_;     // native paths
    std::string temporary_;
    std::uint64_t writeBackStarted_ = 0;
};

// Why the entry at a host path cannot be replaced by a new regular file: it is a
// directory, a named pipe, a device or a socket, or a regular file that may not be
// written. Nothing when it can be replaced or does not exist yet.
std::error_code ReplacementRefusal(std::string_view hostPath);

}  // namespace host
