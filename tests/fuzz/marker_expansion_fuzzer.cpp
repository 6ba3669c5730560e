// The marker expander on arbitrary text, as a string and as a template file, checked
// against a direct reading of the marker language; and the scanner's wide block reader
// against its byte-by-byte one.
#include "engine/generate.h"
#include "engine/marker_language.h"
#include "engine/internal/marker_scan.h"
#include "fuzz_input_file.h"
#include "support/marker_model.h"
#include "support/temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testing_support::ModelExpansion;
using testing_support::ModelFileExpansion;

// A small table with the awkward cases: an empty value, blanks, a value holding the
// delimiter, a line end, letters outside ASCII, a name made of the modifier word.
const testing_support::ModelSymbols Symbols = {
    {"partname", "MyPart"}, {"filename", "mypart"},      {"x", "Value"},
    {"empty", ""},          {"a b", "blank name"},       {"pct", "50%%off%"},
    {"nl", "one\ntwo"},     {"utf", "\xc3\xa9t\xc3\xa9"}, {"upper", "plain upper"},
    {"", "empty name"},
};

// A run as the scanner hands it over, with what it views kept as offsets.
struct SeenRun {
    marker::TextRun::Kind kind;
    std::size_t offset;
    std::size_t size;
    marker::CaseModifier modifier;
    std::size_t nameOffset;
    std::size_t nameSize;
    bool operator==(const SeenRun&) const = default;
};

template <typename Blocks>
std::vector<SeenRun> Scan(std::string_view text, std::size_t readableAfter, marker::LineEnds lineEnds) {
    std::vector<SeenRun> runs;
    marker::ScanRuns<Blocks>(text, readableAfter, lineEnds, [&](const marker::TextRun& run) {
        runs.push_back({run.kind, run.offset, run.text.size(), run.modifier,
                        run.name.empty() ? 0 : static_cast<std::size_t>(run.name.data() - text.data()), run.name.size()});
    });
    return runs;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "marker expansion: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    host::Environment env;
    SymbolTable table;
    for (const auto& [name, value] : Symbols) table.addSymbol(&env, name, value);
    Generator generator;

    std::string expanded = "left over";
    if (generator.GenerateStringFromString(&env, text, expanded, table) != GENERATE_OK) Fail("string result");
    if (expanded != ModelExpansion(text, Symbols)) Fail("string expansion differs from the model");

    // Both ways of reading blocks, in place and from a copy that may be read past (with
    // bytes after it that would be found if they were taken for text).
    for (marker::LineEnds lineEnds : {marker::LineEnds::Ordinary, marker::LineEnds::EndRuns}) {
        const std::vector<SeenRun> plain = Scan<marker::PlainBlocks>(text, 0, lineEnds);
        if (Scan<marker::FastBlocks>(text, 0, lineEnds) != plain) Fail("the wide scan differs from the plain one");
        const std::string padded = std::string(text) + std::string(marker::DelimiterFinder::ReadAhead, '%');
        const std::string_view inPadded(padded.data(), size);
        const std::vector<SeenRun> ahead = Scan<marker::FastBlocks>(inPadded, marker::DelimiterFinder::ReadAhead, lineEnds);
        if (ahead != plain) Fail("the scan reading ahead differs from the plain one");
    }

    std::string input = fuzzing::WriteInput("template.src", data, size);
    std::string output = fuzzing::ScratchDir() / "generated.src";
    if (generator.GenerateFileFromFile(&env, input, output, table) != GENERATE_OK) Fail("file result");
    if (testing_support::ReadBytes(output) != ModelFileExpansion(text, Symbols))
        Fail("file expansion differs from the model");
    return 0;
}
