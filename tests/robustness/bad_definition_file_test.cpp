// The definition file at its worst: every row gets its defined answer (which messages,
// how many templates, what they hold) and the file itself is never changed.
#include "bad_input_bytes.h"
#include "support/row_name.h"
#include "catalogue/template_loader.h"
#include "messages/outcome_messages.h"
#include "support/definition_file_header.h"
#include "support/message_recorder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using robustness::MiB;

// The valid opening lines of a definition file; most rows put their templates after it, while rows
// about a spoilt header write their own opening lines instead.
const std::string& Header = testing_support::DefinitionFileHeader;

// Builds count template lines named t0, t1 and so on, with no other keys, so each template has an
// empty description and no files; the longest line for an index below 100000 is 18 bytes, within
// the 20 reserved per line.
std::string Templates(std::size_t count) {
    std::string lines;
    lines.reserve(count * 20);
    for (std::size_t i = 0; i < count; ++i) lines += "Template: t" + std::to_string(i) + "\r\n";
    return lines;
}

// Reads a loaded template back through the catalogue's accessors; catalogue is a reference, so a
// LoadedCatalogue must not outlive the Catalogue it was built from, and env is mutable because the
// const readers still pass its address to every accessor.
struct LoadedCatalogue {
    const Catalogue& catalogue;
    mutable host::Environment env{};

    std::string description(std::size_t i) const { return catalogue.at(i)->_get_description(&env); }
    std::string text(std::size_t i) const { return catalogue.at(i)->_get_text(&env); }
    // Lists each file of template i as "input -> output" by walking the template's list from
    // getFirst until getNext returns null, so an empty output name shows as "a.src -> ".
    std::vector<std::string> files(std::size_t i) const {
        std::vector<std::string> pairs;
        auto* list = catalogue.at(i)->_get_files(&env);
        for (auto* node = list->getFirst(&env); node; node = list->getNext(&env)) {
            auto* file = static_cast<TemplateFile*>(node->_get_object(&env));
            pairs.push_back(std::string(file->_get_inputFile(&env)) + " -> " + file->_get_outputFile(&env));
        }
        return pairs;
    }
};

// One row of the table: the bytes written as QUORVEL.DAT, the message ids expected in order, the
// template count after loading, and an optional check of what the templates hold.
struct DefinitionRow {
    const char* name;
    std::function<std::string()> bytes;  // empty: a directory stands where the file belongs
    std::vector<std::uint16_t> messages;
    std::size_t templates;
    std::function<void(const LoadedCatalogue&)> check;  // what must have been kept
    const char* reason = nullptr;  // the system's reason that ends the last message
};

// Lets gtest print a row by its name alone instead of dumping its function members.
void PrintTo(const DefinitionRow& row, std::ostream* out) { *out << row.name; }

class BadDefinitionFile : public ::testing::TestWithParam<DefinitionRow> {};

TEST_P(BadDefinitionFile, GetsItsDefinedAnswer) {
    const DefinitionRow& row = GetParam();
    testing_support::TempDir dir;
    const fs::path path = dir.path() / "QUORVEL.DAT";
    std::string bytes;
    // The bytes are kept so that the file can be compared after loading; a row without bytes puts
    // a directory at the path so that opening it fails.
    if (row.bytes) {
        bytes = row.bytes();
        testing_support::WriteBytes(path, bytes);
    } else {
        fs::create_directory(path);
    }

    testing_support::MessageRecorder recorder;
    Catalogue catalogue;
    // Loading fills catalogue and returns an outcome, and ShowDefinitionOutcome turns that outcome
    // into the message boxes the recorder captures.
    ShowDefinitionOutcome(recorder, LoadTemplateDefinitionFile(path.string(), catalogue));

    std::vector<std::string> expected, shown;
    // MessageCatalogueText is pinned by its own table of literal texts (message_catalogue_test).
    for (auto id : row.messages) expected.push_back("Error: " + MessageCatalogueText(id));
    // The system's reason is joined to the last message only, so a row that names a reason must
    // also list at least one message for back() to refer to.
    if (row.reason) expected.back() += std::string("\n") + row.reason;
    for (const auto& box : recorder.boxes) shown.push_back(box.title + ": " + box.text);
    EXPECT_EQ(shown, expected);
    // ASSERT rather than EXPECT, because the row's check reads templates by position, and that
    // needs the count to be right first.
    ASSERT_EQ(catalogue.count(), row.templates);
    if (row.check) row.check({catalogue});
    if (row.bytes)
        EXPECT_TRUE(testing_support::ReadBytes(path) == bytes) << "the file was changed";
    else
        EXPECT_TRUE(fs::is_directory(path));
}

constexpr std::uint16_t Invalid = MessageId::InvalidDefinitionFile;

INSTANTIATE_TEST_SUITE_P(Garbage, BadDefinitionFile, ::testing::Values(
    DefinitionRow{"binary garbage", [] { return robustness::GarbageWithoutColons(64 * 1024); }, {Invalid}, 0, {}},
    DefinitionRow{"garbage between two templates",
        [] {
            // The garbage holds no colon, so none of its lines is read as a key: the description
            // before it stays with the first template, the File line after it goes to the second,
            // and no message is shown.
            return Header + "Template: before\r\nDescription: kept\r\n" + robustness::GarbageWithoutColons(64 * 1024) +
                   "\r\nTemplate: after\r\nFile: a.src b.src\r\n";
        },
        {}, 2,
        [](const LoadedCatalogue& loaded) {
            EXPECT_EQ(loaded.description(0), "kept");
            EXPECT_EQ(loaded.files(1), std::vector<std::string>{"a.src -> b.src"});
        }},
    DefinitionRow{"a directory in the file's place", {}, {MessageId::DefinitionFileNotOpened}, 0, {},
                  "Is a directory"}),
    testing_support::ByRowName());

// A NUL ends every string of a template, so it ends the line's text where it stands.
INSTANTIATE_TEST_SUITE_P(NulBytes, BadDefinitionFile, ::testing::Values(
    DefinitionRow{"nothing but NUL bytes", [] { return std::string(4096, '\0'); }, {Invalid}, 0, {}},
    DefinitionRow{"NUL inside the product name",
        [] { return "ToolName: Dravon\0 Quorvel\r\nFileType: Template Definition File\r\nVersion: 1\r\n"s; },
        {Invalid}, 0, {}},
    DefinitionRow{"NUL after the product name",
        [] { return "ToolName: Dravon Quorvel\0 and more\r\nFileType: Template Definition File\r\nVersion: 1\r\n"
                    "Template: t\r\n"s; },
        {}, 1, {}},
    DefinitionRow{"NUL in a description and in the text",
        [] { return Header + "Template: t\r\nDescription: Simple\0part\r\nText: \0hidden\r\n"s; }, {}, 1,
        [](const LoadedCatalogue& loaded) {
            EXPECT_EQ(loaded.description(0), "Simple");
            EXPECT_EQ(loaded.text(0), "");
        }},
    DefinitionRow{"NUL where the second file name begins",
        [] { return Header + "Template: t\r\nFile: a.src \0b.src\r\nFile: c.src d\0.src\r\n"s; }, {}, 1,
        [](const LoadedCatalogue& loaded) {
            // Kept without a generated name, so that generating it fails in sight.
            EXPECT_EQ(loaded.files(0), (std::vector<std::string>{"a.src -> ", "c.src -> d"}));
        }},
    DefinitionRow{"NUL before the colon",
        [] { return Header + "Template: t\r\nDescription: kept\r\nDescription\0: lost\r\nTemplate\0: not one\r\n"s; },
        {}, 1, [](const LoadedCatalogue& loaded) { EXPECT_EQ(loaded.description(0), "kept"); }}),
    testing_support::ByRowName());

INSTANTIATE_TEST_SUITE_P(LongLines, BadDefinitionFile, ::testing::Values(
    DefinitionRow{"a 10 MiB first line", [] { return std::string(10 * MiB, 'x') + "\r\n" + Header; }, {Invalid}, 0, {}},
    DefinitionRow{"a 10 MiB text",
        [] { return Header + "Template: t\r\nText: " + std::string(10 * MiB, 't') + "\r\nFile: a.src b.src\r\n"; },
        {}, 1,
        [](const LoadedCatalogue& loaded) {
            EXPECT_EQ(loaded.text(0).size(), 10 * MiB);
            EXPECT_EQ(loaded.files(0), std::vector<std::string>{"a.src -> b.src"});
        }},
    DefinitionRow{"a 10 MiB line without a colon, no line end after it",
        [] { return Header + "Template: t\r\nDescription: kept\r\n" + std::string(10 * MiB, 'y'); }, {}, 1,
        [](const LoadedCatalogue& loaded) { EXPECT_EQ(loaded.description(0), "kept"); }},
    // The stream layer reads 64 KiB at a time: the CR is the last byte of the first read.
    DefinitionRow{"a CRLF split by the read boundary",
        [] {
            std::string start = Header + "Template: t\r\nDescription: ";
            // Pads the description so that start plus the d's is exactly 65535 bytes; the CR then
            // sits at offset 65535, the last byte of the first 64 KiB read, and its LF opens the
            // second read.
            return start + std::string(65535 - start.size(), 'd') + "\r\nText: after\r\n";
        },
        {}, 1,
        [](const LoadedCatalogue& loaded) {
            // "Template: t\r\n" and "Description: " are 13 bytes each, so the d's number 65535 -
            // Header.size() - 26, and the CR split from its LF must not end up in the description.
            EXPECT_EQ(loaded.description(0), std::string(65535 - Header.size() - 26, 'd'));
            EXPECT_EQ(loaded.text(0), "after");
        }}),
    testing_support::ByRowName());

// The count is 16 bits wide; templates beyond it are left out with one message.
INSTANTIATE_TEST_SUITE_P(ManyTemplates, BadDefinitionFile, ::testing::Values(
    DefinitionRow{"65535 templates",
        [] { return Header + Templates(65535) + "Description: last\r\nFile: a.src b.src\r\n"; }, {}, 65535,
        [](const LoadedCatalogue& loaded) {
            // The last template is index 65534 of 65535, and the lines after the final Template
            // line belong to it.
            EXPECT_EQ(loaded.description(65534), "last");
            EXPECT_EQ(loaded.files(65534), std::vector<std::string>{"a.src -> b.src"});
            // A template without a Description line reads back with an empty description.
            EXPECT_EQ(loaded.description(0), "");
        }},
    DefinitionRow{"65536 templates",
        [] { return Header + Templates(65535) + "Description: last kept\r\nTemplate: one too many\r\n"
                    "Description: never applied\r\nFile: a.src b.src\r\n"; },
        {MessageId::TooManyTemplates}, 65535,
        [](const LoadedCatalogue& loaded) {
            // Once the 65536th Template line is refused, the lines after it reach no template: the
            // last kept one keeps its own description and gets no file.
            EXPECT_EQ(loaded.description(65534), "last kept");
            EXPECT_TRUE(loaded.files(65534).empty());
        }},
    DefinitionRow{"100000 templates", [] { return Header + Templates(100000); }, {MessageId::TooManyTemplates}, 65535,
        {}}),
    testing_support::ByRowName());

}  // namespace
