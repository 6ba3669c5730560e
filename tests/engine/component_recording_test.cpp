// Every Generate records what it made: the template, the answers and, per file, the
// fingerprint of the template file it came from, kept in the template store.
#include "engine/component_recording.h"

#include "engine/component_record.h"
#include "host/files/content_hash.h"
#include "support/generate_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <variant>

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

// Builds on GenerationSetup's install folder, output folder, context, catalogue and addTemplate,
// and adds a temporary folder whose "templates" subfolder serves as the template store.
class ComponentRecordingTest : public ::testing::Test, protected testing_support::GenerationSetup {
protected:
    ComponentRecordingTest() {
        context.templateStore = (store.path() / "templates").string();
        catalogue.newTemplate();  // index 0 is another template: the record names the chosen one
        context.selectedTemplate = 1;
    }

    // Reads the component's .quorvel/record. A refusal is reported as a non-fatal failure with its
    // line and reason, and an empty record is returned so the test still runs its later checks.
    ComponentRecord record() const {
        auto read = ReadRecord(ReadBytes(component() / ".quorvel" / "record"));
        if (auto* error = std::get_if<RecordError>(&read)) ADD_FAILURE() << error->line << ": " << error->reason;
        return std::get_if<ComponentRecord>(&read) ? std::get<ComponentRecord>(read) : ComponentRecord{};
    }

    // Finds a file entry by name and returns nullptr when it is absent, so callers can assert
    // before dereferencing.
    static const ComponentRecord::GeneratedFile* entry(const ComponentRecord& record, const std::string& name) {
        auto found = std::find_if(record.files.begin(), record.files.end(), [&](const auto& f) { return f.name == name; });
        return found == record.files.end() ? nullptr : &*found;
    }

    testing_support::TempDir store;
};

TEST_F(ComponentRecordingTest, TheRecordNamesTheTemplateTheAnswersAndEachFilesStoredTemplate) {
    WriteBytes(install.path() / "a.txt", "class %%partname%% {};\r\n");
    WriteBytes(install.path() / "b.sh", "#!/bin/sh\necho %%filename%%\n");
    // The mode set here is 0744, which the record must copy as the script's permissions.
    fs::permissions(install.path() / "b.sh", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    QuorvelTemplate* chosen = addTemplate({{"a.txt", "%%filename%%.h"}, {"b.sh", "run.sh"}});
    chosen->_set_description(&env, "Parts with a script");
    ASSERT_EQ(RunGenerateCommand(context).status, GenerationResult::Status::Completed);

    const ComponentRecord made = record();
    EXPECT_EQ(made.templateDescription, "Parts with a script");
    EXPECT_EQ(made.templateIndex, 1u);
    // Only the fingerprint's length is fixed by this test, not its value.
    EXPECT_EQ(made.templateFingerprint.size(), 32u);
    EXPECT_NE(std::find(made.answers.begin(), made.answers.end(), std::pair<std::string, std::string>{"partname", "MyPart"}),
              made.answers.end());
    ASSERT_EQ(made.files.size(), 2u);
    const auto* header = entry(made, "mypart.h");
    const auto* script = entry(made, "run.sh");
    ASSERT_TRUE(header && script);
    EXPECT_EQ(script->permissions, 0744u);
    // Each base names its template's bytes, kept where a later run finds them.
    for (const auto& [file, bytes] : {std::pair{header, ReadBytes(install.path() / "a.txt")},
                                      std::pair{script, ReadBytes(install.path() / "b.sh")}}) {
        // Each base is host::HashOf of the template file's bytes. The store keeps those exact
        // bytes, CRLF included, in a file named by the base.
        EXPECT_EQ(file->base, host::HashOf(bytes)) << file->name;
        EXPECT_EQ(ReadBytes(store.path() / "templates" / file->base), bytes) << file->name;
    }
}

// A partial failure updates only the files that were generated. A run that generates nothing
// leaves the record byte for byte unchanged.
TEST_F(ComponentRecordingTest, AFileThatFailsKeepsItsEarlierEntryAndARunThatMakesNothingRecordsNothing) {
    WriteBytes(install.path() / "a.txt", "A");
    WriteBytes(install.path() / "b.txt", "B");
    addTemplate({{"a.txt", "a.out"}, {"b.txt", "b.out"}});
    ASSERT_EQ(RunGenerateCommand(context).status, GenerationResult::Status::Completed);
    const ComponentRecord first = record();

    // The template of b.out is gone and a.txt changed: b.out keeps what the first run recorded.
    fs::remove(install.path() / "b.txt");
    WriteBytes(install.path() / "a.txt", "A2");
    // a.out is generated from "A2" while b.out fails, so the run reports FilesFailed but still
    // rewrites the record.
    EXPECT_EQ(RunGenerateCommand(context).status, GenerationResult::Status::FilesFailed);
    const ComponentRecord second = record();
    ASSERT_TRUE(entry(second, "a.out") && entry(second, "b.out"));
    EXPECT_EQ(entry(second, "a.out")->base, host::HashOf("A2"));
    // b.out's entry equals the first run's in every field, base and permissions included.
    EXPECT_EQ(*entry(second, "b.out"), *entry(first, "b.out"));

    // Nothing generated at all: the record stays as it was.
    fs::remove(install.path() / "a.txt");
    // The raw bytes are kept so the unchanged record can be checked exactly.
    const std::string before = ReadBytes(component() / ".quorvel" / "record");
    EXPECT_EQ(RunGenerateCommand(context).status, GenerationResult::Status::FilesFailed);
    EXPECT_EQ(ReadBytes(component() / ".quorvel" / "record"), before);
}

TEST_F(ComponentRecordingTest, ARecordFolderThatIsALinkIsRefusedAndTheFilesStayGenerated) {
    WriteBytes(install.path() / "a.txt", "A");
    addTemplate({{"a.txt", "a.out"}});
    fs::create_directories(component());
    fs::create_directory(output.path() / "elsewhere");
    // .quorvel is created as a link to a folder outside the component before generation runs.
    fs::create_directory_symlink(output.path() / "elsewhere", component() / ".quorvel");
    GenerationResult result = RunGenerateCommand(context);
    EXPECT_EQ(result.status, GenerationResult::Status::FilesFailed);
    ASSERT_EQ(result.failures.size(), 1u);
    // The only failure is the record. The generated file itself succeeded, as the next checks
    // show.
    EXPECT_EQ(result.failures[0].problem.messageId, MessageId::RecordNotWritten);
    EXPECT_EQ(result.failures[0].problem.systemReason.message(), "Is a symbolic link, which is not followed");
    EXPECT_EQ(ReadBytes(component() / "a.out"), "A");
    // The linked-to folder stays empty, so nothing was written through the link.
    EXPECT_TRUE(fs::is_empty(output.path() / "elsewhere"));
}

}  // namespace
