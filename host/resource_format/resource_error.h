// Why a resource script or a resource library could not be read. The code says which
// step failed; the text that travels with it (host::Result) says where and what.
#pragma once

#include <system_error>
#include <type_traits>

namespace host {

enum class ResourceError {
    InvalidModuleName = 1,
    ModuleNotFound,
    ModuleNotLoadable,
    ModuleNotInspectable,
    NoResourceNote,
    DamagedNote,
    DamagedScript,
};

const std::error_category& ResourceCategory();

inline std::error_code make_error_code(ResourceError error) { return {static_cast<int>(error), ResourceCategory()}; }

}  // namespace host

template <>
struct std::is_error_code_enum<host::ResourceError> : std::true_type {};
