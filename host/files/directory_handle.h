// An open directory that files are made, replaced and removed in by name, relative to it:
// what the name leads to cannot change under the program between a check and a write.
// Below the directory the user chose, no symbolic link is ever followed.
#pragma once

#include "host/result.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

namespace host {

class DirectoryHandle {
public:
    DirectoryHandle() = default;
    ~DirectoryHandle();
    DirectoryHandle(DirectoryHandle&& other) noexcept;
    DirectoryHandle& operator=(DirectoryHandle&& other) noexcept;
    DirectoryHandle(const DirectoryHandle&) = delete;
    DirectoryHandle& operator=(const DirectoryHandle&) = delete;

    // The directory at a host path the user chose: symbolic links on the way are theirs
    // and are followed.
    static Result<DirectoryHandle> OpenChosen(std::string_view hostPath);

    // The directory named name inside this one (one part, no separator). A symbolic link
    // there is refused (WriteRefusal::SymbolicLink), never followed; a missing one is
    // std::errc::no_such_file_or_directory, anything else not a directory
    // std::errc::not_a_directory.
    Result<DirectoryHandle> openChild(std::string_view name) const;
    // The same, making the directory first when it does not exist.
    Result<DirectoryHandle> openOrMakeChild(std::string_view name) const;

    // Refuses a directory that another user owns inside this one when this one is a shared
    // folder (writable by all, sticky): its owner could swap what it holds.
    std::error_code ownershipRefusal(const DirectoryHandle& child) const;

    // Takes the advisory lock that keeps two runs out of one directory, waiting up to
    // patience for another run to let it go (WriteRefusal::Busy when it does not). Held
    // until the handle closes.
    std::error_code lockForRun(std::chrono::milliseconds patience) const;

    // The bytes of the regular file name in this directory, not through a link; refused
    // (std::errc::file_too_large) beyond limit bytes.
    Result<std::string> readFile(std::string_view name, std::size_t limit) const;

    // Removes the entry name (one part, not a directory); a link there goes, not its target.
    std::error_code removeFile(std::string_view name) const;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

private:
    explicit DirectoryHandle(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// Why the entry name in the directory cannot be opened as a directory without following
// a link, as openChild would answer; nothing when it can. For predicting a run.
std::error_code ChildDirectoryRefusal(const DirectoryHandle& parent, std::string_view name);

}  // namespace host
