// File-system services in the host's terms: host-syntax paths ("\" or "/" between
// directories, an optional drive letter), the drive map, path information and
// directory creation. Every file-system call of the program goes through ToNativePath.
#pragma once

#include "host/files/file_kind.h"
#include "host/result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace host {

// Drive C: is the user's home directory, Z: the root directory; all others are absent.
// Bit 0 stands for A.
std::uint32_t PresentDriveMap();

bool IsDriveLetterPresent(char letter);

// The native path for a host path; std::errc::no_such_device when it names an absent
// drive. Both separators become "/"; a path without a drive stays relative or rooted as
// written.
Result<std::string> ToNativePath(std::string_view hostPath);

// True for a path that begins with a drive letter and ":".
bool HasDriveSpecification(std::string_view hostPath);

bool IsHostSeparator(char c);

// Appends a "\" unless the path already ends with a separator, then the name.
std::string JoinHostPath(std::string_view directory, std::string_view name);

// Everything before the path's last separator; empty when it has none.
std::string ParentDirectory(std::string_view hostPath);

// The directory that names in a file are relative to: its parent directory, the bare
// drive for "c:name", "." for a bare name.
std::string ContainingDirectory(std::string_view hostPath);

// A host path as the user is shown it: native, "/" between directories, drives resolved;
// as written when it names an absent drive.
std::string DisplayPath(std::string_view hostPath);

// The standard information of a path.
struct PathInfo {
    static constexpr std::uint32_t DirectoryAttribute = 16;
    std::uint32_t attributes = 0;
    std::uint64_t size = 0;
    FileKind kind = FileKind::Regular;
    // Together they name the file, whichever path reaches it.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    // How many names the file has (hard links).
    std::uint64_t links = 1;
    bool isDirectory() const { return (attributes & DirectoryAttribute) != 0; }
    bool isSameFile(const PathInfo& other) const { return device == other.device && inode == other.inode; }
};

// The system's reason when the path cannot be queried: std::errc::no_such_device for an
// absent drive, no_such_file_or_directory for an empty path. A symbolic link is followed.
Result<PathInfo> QueryPathInfo(std::string_view hostPath);

// The same for the entry itself: a symbolic link is described, not followed.
Result<PathInfo> QueryEntryInfo(std::string_view hostPath);

// Creates one directory (its parent must exist). The system's reason when it was not
// created, std::errc::file_exists when it already exists.
std::error_code CreateOneDirectory(std::string_view hostPath);

// The folder of the program's data in the user's home: $XDG_DATA_HOME/quorvel when that
// is an absolute path, else ~/.local/share/quorvel. Native; it may not exist yet.
std::string UserDataDirectory();

// The directory of the running executable, without a trailing separator.
std::string ExecutableDirectory();

}  // namespace host
