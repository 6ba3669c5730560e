// Opens a resource library by its module name and reads the resources it carries.
// "Wemblet" is the file libwemblet.so in the program's own folder. The library is
// loaded only for as long as it takes to copy its resource script out.
#pragma once

#include "host/resource_format/resource_error.h"
#include "host/resource_format/resources.h"
#include "host/result.h"

#include <string>
#include <string_view>

namespace host {

// "lib" + the name in lower case + ".so"; ResourceError::InvalidModuleName for a name
// that is empty or would reach outside the folder.
Result<std::string> ResourceLibraryFileName(std::string_view moduleName);

// Looks beside the executable. A failure's code says which step failed; its text names
// the module, and the library and what went wrong with it.
Result<ResourceModule> LoadResourceModule(std::string_view moduleName);

// Looks in the given native directory instead ("" is the root, as for ExecutableDirectory).
Result<ResourceModule> LoadResourceModuleFrom(std::string_view directory, std::string_view moduleName);

}  // namespace host
