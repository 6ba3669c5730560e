// The resource-script parser on arbitrary text: it must answer, never crash, and leave
// nothing behind when it refuses.
#include "host/resource_format/resource_script.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view script(reinterpret_cast<const char*>(data), size);
    host::ResourceModule module;
    host::ResourceScriptError error;
    bool parsed = host::ParseResourceScript(script, module, error);
    if (!parsed && (!module.enumerate().empty() || error.line < 1 || error.message.empty())) {
        std::fprintf(stderr, "resource script: a refusal left resources or said nothing\n");
        std::abort();
    }
    return 0;
}
