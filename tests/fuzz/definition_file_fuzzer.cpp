// The definition-file reader on arbitrary bytes, checked against a plain model of what
// it must make of them: how many templates, how many file pairs, which message.
#include "catalogue/definition_file.h"
#include "fuzz_input_file.h"
#include "resources/message_ids.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Fuzzes the definition-file reader by writing the input to a scratch file, parsing it into a
// Catalogue, and holding the result against a model built here from the same bytes. The model
// splits lines, classifies each by its keyword, checks the header, and counts templates and File
// lines. An expected message of zero means the outcome must be clean; any other value means
// exactly one problem, with that message. Each template must then have non-null strings and
// complete file pairs, and the pair count must match the model's.
struct ModelLine {
    DefinitionKeyword keyword = DefinitionKeyword::None;
    std::string value;
};

// Text mode: LF ends a line, one CR right before it belongs to the line end.
std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        auto lf = bytes.find('\n');
        std::string line(bytes.substr(0, lf));
        // The CR is dropped only when an LF follows it, so "a\r\nb\r" gives {"a", "b\r"}; a
        // trailing LF adds no empty last line.
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
    }
    return lines;
}

// A NUL ends the line's text, as it ends every string of a template.
ModelLine Classify(std::string line) {
    // A match's index here is cast to DefinitionKeyword, so the order must follow the enum's.
    static constexpr std::array<std::string_view, 12> keywords = {
        "", "ToolName", "FileType", "Version", "Template", "Description", "ParentClass",
        "ParentFileName", "File", "Symbol", "Text", "TemplateType"};
    ModelLine result;
    // find gives npos when there is no NUL, and min then keeps the whole line; "Text:a\0b" becomes
    // "Text:a".
    line.resize(std::min(line.size(), line.find('\0')));
    auto colon = line.find(':');
    if (colon == std::string::npos) return result;
    int code = -1;
    for (std::size_t i = 0; i < keywords.size(); ++i)
        if (line.compare(0, colon, keywords[i]) == 0) code = static_cast<int>(i);
    // For "Template:  Foo" the colon is at 8, the value starts at 11, and value is "Foo".
    auto start = line.find_first_not_of(" \t", colon + 1);
    // A known keyword followed only by blanks stays None, the same as an unknown one.
    if (code < 0 || start == std::string::npos) return result;
    result.keyword = static_cast<DefinitionKeyword>(code);
    result.value = line.substr(start);
    return result;
}

struct Expectation {
    std::uint16_t message = 0;
    std::size_t templates = 0;
    std::size_t filePairs = 0;
};

Expectation Expect(std::string_view bytes) {
    Expectation expected;
    std::vector<ModelLine> lines;
    for (const auto& line : SplitLines(bytes)) lines.push_back(Classify(line));
    // Past the last line the model reads EndOfFile, so a file of just the three header lines is
    // valid.
    auto codeAt = [&](std::size_t i) { return i < lines.size() ? lines[i].keyword : DefinitionKeyword::EndOfFile; };
    // Version's value is not compared, and codeAt short-circuits before lines[0] or lines[1] is
    // read.
    bool headerValid = codeAt(0) == DefinitionKeyword::ToolName && lines[0].value == DefinitionToolName &&
                       codeAt(1) == DefinitionKeyword::FileType && lines[1].value == DefinitionFileType &&
                       codeAt(2) == DefinitionKeyword::Version &&
                       (codeAt(3) == DefinitionKeyword::Template || codeAt(3) == DefinitionKeyword::EndOfFile);
    if (!headerValid) {
        expected.message = MessageId::InvalidDefinitionFile;
        return expected;
    }
    for (std::size_t i = 3; i < lines.size(); ++i) {
        if (lines[i].keyword == DefinitionKeyword::Template) {
            // On the template one past MaxTemplates the model stops, so File lines after it are
            // not counted.
            if (expected.templates == Catalogue::MaxTemplates) {
                expected.message = MessageId::TooManyTemplates;
                break;
            }
            ++expected.templates;
        } else if (lines[i].keyword == DefinitionKeyword::File) {
            // Kept even without a generated name, so that generating it fails in sight.
            ++expected.filePairs;
        }
    }
    return expected;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "definition file reader: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string path = fuzzing::WriteInput("QUORVEL.DAT", data, size);
    host::Environment env;
    Catalogue catalogue;
    host::Result<host::TextReader> reader = host::TextReader::Open(path);
    if (!reader) Fail("the input file does not open");
    const DefinitionOutcome outcome = ParseTemplateDefinitionFile(*reader, catalogue);

    Expectation expected = Expect(std::string_view(reinterpret_cast<const char*>(data), size));
    if (catalogue.count() != expected.templates) Fail("template count differs from the model");
    // A clean run needs no problems; otherwise exactly one problem is allowed.
    if (expected.message == 0 ? !outcome.clean() : outcome.problems.size() != 1) Fail("wrong number of problems");
    if (expected.message != 0 && outcome.problems[0].messageId != expected.message) Fail("wrong message");
    if (!outcome.clean() && outcome.problems[0].line == 0) Fail("a problem without its line");

    std::size_t filePairs = 0;
    for (QuorvelTemplate* entry : catalogue) {
        if (!entry->_get_description(&env) || !entry->_get_parentName(&env) || !entry->_get_parentFilename(&env) ||
            !entry->_get_text(&env))
            Fail("a template string is null");
        auto* files = entry->_get_files(&env);
        // getFirst and getNext walk the same list object, so the cursor lives in that list.
        for (auto* node = files->getFirst(&env); node; node = files->getNext(&env)) {
            auto* file = static_cast<TemplateFile*>(node->_get_object(&env));
            // The input name must be non-null and non-empty; the output name only non-null.
            if (!file->_get_inputFile(&env) || !*file->_get_inputFile(&env) || !file->_get_outputFile(&env))
                Fail("a file pair lacks its template name");
            ++filePairs;
        }
    }
    if (filePairs != expected.filePairs) Fail("file pair count differs from the model");
    return 0;
}
