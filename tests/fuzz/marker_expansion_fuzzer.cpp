// The marker expander on arbitrary text, as a string and as a template file, checked
// against a direct reading of the marker language; and the scanner's wide block reader
// against its byte-by-byte one.
#include "engine/generate.h"
#include "engine/marker_language.h"
#include "fuzz_input_file.h"
#include "support/temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// A small table with the awkward cases: an empty value, blanks, a value holding the
// delimiter, a line end, letters outside ASCII, a name made of the modifier word.
const std::map<std::string, std::string, std::less<>> Symbols = {
    {"partname", "MyPart"}, {"filename", "mypart"},      {"x", "Value"},
    {"empty", ""},          {"a b", "blank name"},       {"pct", "50%%off%"},
    {"nl", "one\ntwo"},     {"utf", "\xc3\xa9t\xc3\xa9"}, {"upper", "plain upper"},
    {"", "empty name"},
};

std::string Converted(std::string value, char modifier) {
    for (char& c : value) {
        if (modifier == 'u' && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (modifier == 'l' && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return value;
}

// The language as written down: leftmost "%%" opens, the next "%%" closes, an opener
// without a closer is copied as it stands.
std::string ModelExpansion(std::string_view text) {
    std::string out;
    for (;;) {
        auto open = text.find("%%");
        if (open == std::string_view::npos) return out.append(text);
        out.append(text.substr(0, open));
        auto close = text.find("%%", open + 2);
        if (close == std::string_view::npos) return out.append(text.substr(open));
        std::string_view contents = text.substr(open + 2, close - open - 2);
        char modifier = 0;
        std::string_view name = contents;
        if (contents.size() >= 6 && (contents.starts_with("upper") || contents.starts_with("lower"))) {
            modifier = contents[0];
            name = contents.size() == 6 ? std::string_view() : contents.substr(6, contents.size() - 7);
        }
        if (auto found = Symbols.find(name); found != Symbols.end()) out += Converted(found->second, modifier);
        text.remove_prefix(close + 2);
    }
}

// A template file expanded line by line and written back in text mode.
std::string ModelFileExpansion(std::string_view bytes) {
    std::string out;
    while (!bytes.empty()) {
        auto lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        bool ended = lf != std::string_view::npos;
        if (ended && line.ends_with('\r')) line.remove_suffix(1);
        std::string expanded = ModelExpansion(std::string(line) + (ended ? "\n" : ""));
        for (char c : expanded) c == '\n' ? out += "\r\n" : out += c;
        bytes.remove_prefix(ended ? lf + 1 : bytes.size());
    }
    return out;
}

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
    if (expanded != ModelExpansion(text)) Fail("string expansion differs from the model");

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
    if (testing_support::ReadBytes(output) != ModelFileExpansion(text)) Fail("file expansion differs from the model");
    return 0;
}
