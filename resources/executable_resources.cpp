#include "resources/executable_resources.h"

#include "host/resource_format/resource_script.h"

#include <cstddef>
#include <cstdio>
#include <string_view>

extern const char ExecutableResourceScript[];
extern const std::size_t ExecutableResourceScriptSize;

const host::ResourceModule& ExecutableResources() {
    static const host::ResourceModule module = [] {
        host::ResourceModule parsed;
        host::ResourceScriptError error;
        if (!host::ParseResourceScript(std::string_view(ExecutableResourceScript, ExecutableResourceScriptSize),
                                       parsed, error))
            std::fprintf(stderr, "quorvel: the built-in resources are damaged (%s)\n", error.describe().c_str());
        return parsed;
    }();
    return module;
}
