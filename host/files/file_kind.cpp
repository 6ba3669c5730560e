/*
 * Classifies a stat mode into a FileKind and turns every kind except a regular file into an error
 * code. Directories use the generic is_a_directory, and the other kinds use a private error
 * category.
 */
#include "host/files/file_kind.h"

#include <string>

#include <sys/stat.h>

namespace host {
namespace {

class NotRegularCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "file kind"; }
    std::string message(int kind) const override {
        // The error value is the FileKind itself, as NotRegularReason stores it.
        switch (static_cast<FileKind>(kind)) {
            case FileKind::SymbolicLink: return "Is a symbolic link, not a regular file";
            case FileKind::NamedPipe: return "Is a named pipe, not a regular file";
            case FileKind::Device: return "Is a device, not a regular file";
            case FileKind::Socket: return "Is a socket, not a regular file";
            default: return "Is not a regular file";
        }
    }
};

const std::error_category& NotRegular() {
    // A single static instance, because error codes compare their categories by address.
    static const NotRegularCategory category;
    return category;
}

}  // namespace

FileKind KindOfMode(unsigned mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Directory;
    if (S_ISLNK(mode)) return FileKind::SymbolicLink;
    if (S_ISFIFO(mode)) return FileKind::NamedPipe;
    // Character and block devices both count as Device.
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
    if (S_ISSOCK(mode)) return FileKind::Socket;
    return FileKind::Other;
}

std::error_code NotRegularReason(FileKind kind) {
    switch (kind) {
        case FileKind::Regular: return {};
        case FileKind::Directory: return std::make_error_code(std::errc::is_a_directory);
        // The special kinds and Other land here, with their enum value as the code.
        default: return {static_cast<int>(kind), NotRegular()};
    }
}

}  // namespace host
