/*
 * Parses the embedded resource script once, in a function-local static, and gives every caller
 * that same module.
 */
#include "resources/executable_resources.h"

#include "host/resource_format/resource_script.h"

#include <cstddef>
#include <cstdio>
#include <string_view>
#include <utility>

extern const char ExecutableResourceScript[];
extern const std::size_t ExecutableResourceScriptSize;

const host::ResourceModule& ExecutableResources() {
    static const host::ResourceModule module = [] {
        host::Result<host::ResourceModule> parsed =
            host::ParseResourceScript(std::string_view(ExecutableResourceScript, ExecutableResourceScriptSize));
        if (parsed) return std::move(*parsed);
        // The failure detail goes to standard error. The empty module stays for the whole run,
        // because the static is not initialised again.
        std::fprintf(stderr, "quorvel: the built-in resources are damaged (%s)\n", parsed.detail().c_str());
        return host::ResourceModule{};
    }();
    return module;
}
