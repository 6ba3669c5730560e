// The resource-script parser on arbitrary text: it must answer, never crash, and say
// where and why when it refuses.
#include "host/resource_format/resource_script.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view script(reinterpret_cast<const char*>(data), size);
    auto module = host::ParseResourceScript(script);
    // "line N: message", N from 1.
    if (!module && (module.error() != host::ResourceError::DamagedScript || !module.detail().starts_with("line ") ||
                    module.detail().starts_with("line 0") || module.detail().ends_with(": "))) {
        std::fprintf(stderr, "resource script: a refusal said nothing of where or why\n");
        std::abort();
    }
    return 0;
}
