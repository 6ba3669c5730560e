// Opens a resource library by its module name and reads the resources it carries.
// "Wemblet" is the file libwemblet.so in the program's own folder. The library is
// loaded only for as long as it takes to copy its resource script out.
#pragma once

#include "host/resource_format/resources.h"

#include <optional>
#include <string>
#include <string_view>

namespace host {

struct ResourceModuleLoad {
    std::optional<ResourceModule> module;  // set when the module was read
    std::string error;                     // otherwise: which module, and what went wrong
};

// "lib" + the name in lower case + ".so"; nothing for a name that is empty or would
// reach outside the folder.
std::optional<std::string> ResourceLibraryFileName(std::string_view moduleName);

// Looks beside the executable.
ResourceModuleLoad LoadResourceModule(std::string_view moduleName);

// Looks in the given native directory instead ("" is the root, as for ExecutableDirectory).
ResourceModuleLoad LoadResourceModuleFrom(std::string_view directory, std::string_view moduleName);

}  // namespace host
