// Where a component stands against its record: the base of each file rebuilt from the
// template store with the recorded answers, and compared with the file on disk.
#include "engine/component_status.h"

#include "engine/generate_command.h"
#include "support/generate_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using State = RecordedFileStatus::State;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

// Each test starts from a generated component: four templates with CRLF lines and a partname
// substitution are made into a.out to d.out, and the record is kept in a temporary template store.
class ComponentStatusTest : public ::testing::Test, protected testing_support::GenerationSetup {
protected:
    ComponentStatusTest() {
        context.templateStore = store.str();
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const char* name : {"a", "b", "c", "d"}) {
            WriteBytes(install.path() / (std::string(name) + ".txt"),
                       std::string("// ") + name + " of %%partname%%\r\nint x;\r\nint y;\r\n");
            pairs.emplace_back(std::string(name) + ".txt", std::string(name) + ".out");
        }
        addTemplate(pairs);
        // The constructor's run must complete, or every state check below would start from a
        // broken component.
        EXPECT_EQ(RunGenerateCommand(context).status, GenerationResult::Status::Completed);
    }

    // Maps each recorded file name to its state and to whether conflict markers were found. The
    // map is empty when the record cannot be read, after the EXPECT has reported why.
    std::map<std::string, std::pair<State, bool>> states() {
        host::Result<ComponentRecord> record = ReadComponentRecord(component().string());
        EXPECT_TRUE(record) << record.describe();
        std::map<std::string, std::pair<State, bool>> found;
        if (!record) return found;
        for (const auto& file : StatusOf(&env, component().string(), *record, store.str()).files)
            found[file.name] = {file.state, file.conflictMarkers};
        return found;
    }

    testing_support::TempDir store;
};

TEST_F(ComponentStatusTest, EachFileIsInStepEditedOrDeletedAgainstItsRebuiltBase) {
    // Answers given since change nothing: the base is built with the recorded ones.
    symbols.setValue(&env, "partname", "SomethingElse");
    EXPECT_EQ(states(), (std::map<std::string, std::pair<State, bool>>{{"a.out", {State::InStep, false}},
                                                                       {"b.out", {State::InStep, false}},
                                                                       {"c.out", {State::InStep, false}},
                                                                       {"d.out", {State::InStep, false}}}));

    // Appending a line makes b.out Edited, and removing c.out makes it Deleted. The marker lines
    // written into d.out make it Edited, with conflictMarkers set.
    WriteBytes(component() / "b.out", ReadBytes(component() / "b.out") + "int mine;\r\n");
    fs::remove(component() / "c.out");
    WriteBytes(component() / "d.out", "<<<<<<< your edit\r\nint x;\r\n=======\r\nint z;\r\n>>>>>>> the template\r\n");
    EXPECT_EQ(states(), (std::map<std::string, std::pair<State, bool>>{{"a.out", {State::InStep, false}},
                                                                       {"b.out", {State::Edited, false}},
                                                                       {"c.out", {State::Deleted, false}},
                                                                       {"d.out", {State::Edited, true}}}));
}

TEST_F(ComponentStatusTest, AFileWhoseTemplateTheStoreLostCannotBeJudged) {
    auto record = ReadComponentRecord(component().string());
    ASSERT_TRUE(record);
    // Only a.out's stored base is removed. The other bases stay in the store.
    for (const auto& file : record->files)
        if (file.name == "a.out") fs::remove(store.path() / file.base);
    ComponentStatus status = StatusOf(&env, component().string(), *record, store.str());
    // One file without a base is enough to keep the component from being in step, while the other
    // files still judge InStep.
    EXPECT_FALSE(status.inStep());
    for (const auto& file : status.files)
        EXPECT_EQ(file.state, file.name == "a.out" ? State::NoBase : State::InStep) << file.name;
}

TEST_F(ComponentStatusTest, AMissingOrDamagedRecordSaysWhy) {
    // The output folder holds no record, so reading it fails with no_such_file_or_directory.
    EXPECT_EQ(ReadComponentRecord(output.str()).error(), std::errc::no_such_file_or_directory);
    WriteBytes(component() / ".quorvel" / "record", "Quorvel-Record: 1\nNonsense: here\n");
    host::Result<ComponentRecord> damaged = ReadComponentRecord(component().string());
    // A record that ReadRecord refuses maps to invalid_argument.
    EXPECT_EQ(damaged.error(), std::errc::invalid_argument);
    // rfind from position 0 tests for a prefix: the detail starts with the refused line number,
    // here 2.
    EXPECT_EQ(damaged.detail().rfind("record line 2: ", 0), 0u) << damaged.detail();
}

}  // namespace
