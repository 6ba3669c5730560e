// The resource-note finder on damaged note segments. The first byte picks the alignment;
// a script it finds goes on to the script parser, as a loaded library's would.
#include "host/resource_format/resource_note.h"
#include "host/resource_format/resource_script.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "resource note: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::size_t alignment = (data[0] & 1) ? 8 : 4;
    // A copy of exactly the segment's size, so any read past it is caught.
    std::vector<unsigned char> segment(data + 1, data + size);
    auto search = host::FindResourceNote(segment, alignment);
    if (!search) {
        if (search.detail().empty()) Fail("damage without a word on it");
    } else if (*search) {
        const std::string_view script = **search;
        auto* begin = reinterpret_cast<const char*>(segment.data());
        if (script.data() < begin || script.data() + script.size() > begin + segment.size())
            Fail("the script lies outside the segment");
        (void)host::ParseResourceScript(script);
    }
    return 0;
}
