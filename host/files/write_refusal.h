// Why generating refuses a directory or a run that the system itself would allow: the
// reasons the program adds to the system's own, carried as error codes like them.
#pragma once

#include <system_error>
#include <type_traits>

namespace host {

enum class WriteRefusal {
    // A directory below the output directory that is a symbolic link: it is not followed.
    SymbolicLink = 1,
    // A directory in a shared folder (world-writable and sticky, as /tmp is) that belongs
    // to another user, who could swap what is inside it.
    OtherUsersDirectory,
    // Another run holds the component directory.
    Busy,
};

const std::error_category& WriteRefusalCategory();

inline std::error_code make_error_code(WriteRefusal refusal) {
    return {static_cast<int>(refusal), WriteRefusalCategory()};
}

}  // namespace host

template <>
struct std::is_error_code_enum<host::WriteRefusal> : std::true_type {};
