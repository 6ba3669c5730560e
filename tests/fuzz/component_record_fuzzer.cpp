// The component-record reader on arbitrary bytes: whatever it accepts must come back
// equal through the writer, and the writer's text must be its own fixed point; whatever
// it refuses must name a line of the input, or the one after the last, and say why.
#include "engine/component_record.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "component record: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the input's size, so any read past it is caught.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto first = ReadRecord(bytes);
    if (const auto* error = std::get_if<RecordError>(&first)) {
        auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        if (!bytes.empty() && bytes.back() != '\n') ++lines;
        if (error->line == 0 || error->line > lines + 1) Fail("a refusal without a line of the input");
        if (error->reason.empty()) Fail("a refusal without a reason");
        return 0;
    }
    const auto& record = std::get<ComponentRecord>(first);
    if (record.answers.size() > MaxRecordAnswers || record.files.size() > MaxRecordFiles)
        Fail("more entries than the bounds allow");
    const std::string text = WriteRecord(record);
    const auto second = ReadRecord(text);
    if (!std::holds_alternative<ComponentRecord>(second)) Fail("the written record is refused");
    if (std::get<ComponentRecord>(second) != record) Fail("the written record reads back different");
    if (WriteRecord(std::get<ComponentRecord>(second)) != text) Fail("writing again changes the text");
    return 0;
}
