// The marker expander on arbitrary text, as a string and as a template file, checked
// against a direct reading of the marker language.
#include "engine/generate.h"
#include "fuzz_input_file.h"
#include "support/marker_model.h"
#include "support/temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <string>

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

    std::string input = fuzzing::WriteInput("template.src", data, size);
    std::string output = fuzzing::ScratchDir() / "generated.src";
    if (generator.GenerateFileFromFile(&env, input, output, table) != GENERATE_OK) Fail("file result");
    if (testing_support::ReadBytes(output) != ModelFileExpansion(text, Symbols))
        Fail("file expansion differs from the model");
    return 0;
}
