/*
 * Translates host-syntax paths into native ones and answers path questions through them.
 * ToNativePath maps the drive (C: to the home directory, Z: to "/") and turns either separator
 * into "/". QueryPathInfo, QueryEntryInfo and CreateOneDirectory each convert through it first and
 * return its error unchanged. The drive map is fixed, so a letter's presence never changes during
 * a run.
 */
#include "host/files/file_system.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

// Bit 0 is A, so C gives 1 << 2 = 4 and Z gives 1 << 25; the argument must already be an uppercase
// letter.
constexpr std::uint32_t DriveBit(char upperLetter) { return 1u << (upperLetter - 'A'); }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// An errno of zero still yields EIO, so a failed call never returns an empty error_code.
std::error_code LastError() { return {errno ? errno : EIO, std::generic_category()}; }

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    return (home && *home) ? std::string(home) : std::string("/");
}

}  // namespace

std::string UserDataDirectory() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/') return std::string(data) + "/quorvel";
    return HomeDirectory() + "/.local/share/quorvel";
}

std::uint32_t PresentDriveMap() { return DriveBit('C') | DriveBit('Z'); }

bool IsDriveLetterPresent(char letter) {
    // Rejecting non-letters first keeps DriveBit from shifting by a negative or oversized amount.
    if (!IsAsciiLetter(letter)) return false;
    return (PresentDriveMap() & DriveBit(ToUpperAscii(letter))) != 0;
}

bool IsHostSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDriveSpecification(std::string_view hostPath) { return hostPath.size() >= 2 && hostPath[1] == ':'; }

Result<std::string> ToNativePath(std::string_view hostPath) {
    std::string native;
    std::string_view rest = hostPath;
    if (HasDriveSpecification(hostPath)) {
        char letter = ToUpperAscii(hostPath[0]);
        if (!IsDriveLetterPresent(letter)) return std::make_error_code(std::errc::no_such_device);
        // With HOME=/home/u, "c:\docs\a" gives "/home/u" and then "/docs/a"; "z:\x" gives "/",
        // whose trailing slash makes the loop below drop the leading separators, giving "/x" and
        // not "//x".
        native = (letter == 'C') ? HomeDirectory() : std::string("/");
        rest.remove_prefix(2);
        // "C:name" is relative to the drive's root just like "C:\name".
        if (native.back() == '/') {
            while (!rest.empty() && IsHostSeparator(rest.front())) rest.remove_prefix(1);
        } else if (!rest.empty() && !IsHostSeparator(rest.front())) {
            // For example, "c:docs" becomes "/home/u/docs"; a rest that already begins with a
            // separator needs none, since the loop below converts it.
            native += '/';
        }
    }
    for (char c : rest) native += IsHostSeparator(c) ? '/' : c;
    return native;
}

std::string JoinHostPath(std::string_view directory, std::string_view name) {
    std::string joined(directory);
    // An empty directory still gets a "\", so ("", "a") gives the rooted "\a".
    if (joined.empty() || !IsHostSeparator(joined.back())) joined += '\\';
    joined += name;
    return joined;
}

std::string ParentDirectory(std::string_view hostPath) {
    auto cut = hostPath.find_last_of("\\/");
    return cut == std::string_view::npos ? std::string() : std::string(hostPath.substr(0, cut));
}

std::string ContainingDirectory(std::string_view hostPath) {
    // "c:\x\y" gives "c:\x", "\y" gives the empty string, "c:y" gives "c:" and "y" gives ".".
    if (hostPath.find_last_of("\\/") != std::string_view::npos) return ParentDirectory(hostPath);
    return HasDriveSpecification(hostPath) ? std::string(hostPath.substr(0, 2)) : std::string(".");
}

std::string DisplayPath(std::string_view hostPath) { return ToNativePath(hostPath).value_or(std::string(hostPath)); }

namespace {

Result<PathInfo> QueryInfo(std::string_view hostPath, int (*query)(const char*, struct stat*)) {
    auto native = ToNativePath(hostPath);
    if (!native) return native.error();
    if (native->empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
    struct stat st {};
    if (query(native->c_str(), &st) != 0) return LastError();
    PathInfo info;
    // Only the directory bit is set among the attributes; kind carries the finer distinction.
    if (S_ISDIR(st.st_mode)) info.attributes |= PathInfo::DirectoryAttribute;
    info.size = static_cast<std::uint64_t>(st.st_size);
    info.kind = KindOfMode(st.st_mode);
    info.device = static_cast<std::uint64_t>(st.st_dev);
    info.inode = static_cast<std::uint64_t>(st.st_ino);
    info.links = static_cast<std::uint64_t>(st.st_nlink);
    return info;
}

}  // namespace

Result<PathInfo> QueryPathInfo(std::string_view hostPath) { return QueryInfo(hostPath, ::stat); }

Result<PathInfo> QueryEntryInfo(std::string_view hostPath) { return QueryInfo(hostPath, ::lstat); }

std::error_code CreateOneDirectory(std::string_view hostPath) {
    auto native = ToNativePath(hostPath);
    if (!native) return native.error();
    if (native->empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
    return ::mkdir(native->c_str(), 0777) == 0 ? std::error_code() : LastError();
}

std::string ExecutableDirectory() {
    std::string path(4096, '\0');
    // readlink neither terminates the string nor reports truncation past 4096 bytes; only the
    // returned length is kept.
    ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0) return ".";
    path.resize(static_cast<std::size_t>(length));
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    path.resize(slash);  // an executable in "/" gives "", the bare root
    return path;
}

}  // namespace host
