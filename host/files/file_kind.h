// What kind of file system entry a path names, and why anything but a regular file is
// refused where the program reads or replaces text files.
#pragma once

#include <system_error>

namespace host {

enum class FileKind { Regular, Directory, SymbolicLink, NamedPipe, Device, Socket, Other };

// The kind from a stat mode word.
FileKind KindOfMode(unsigned mode);

// Why an entry of this kind cannot stand as a text file: nothing for a regular file,
// "Is a directory" for a directory, a reason of its own for the rest.
std::error_code NotRegularReason(FileKind kind);

}  // namespace host
