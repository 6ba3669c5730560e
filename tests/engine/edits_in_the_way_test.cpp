// Before a Generate over an existing component: which of the files it would write the
// user changed since, and the user's versions kept aside for a Replace.
#include "engine/edits_in_the_way.h"

#include "engine/generate_command.h"
#include "host/files/file_system.h"
#include "support/generate_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using State = RecordedFileStatus::State;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

// Three template files, each filling %%partname%%, are generated into the component, one of them
// into a sub folder, so each test starts from a recorded Generate.
class EditsInTheWayTest : public ::testing::Test, protected testing_support::GenerationSetup {
protected:
    EditsInTheWayTest() {
        context.templateStore = store.str();
        for (const char* name : {"a", "b", "c"})
            WriteBytes(install.path() / (std::string(name) + ".txt"), std::string(name) + " of %%partname%%\n");
        fs::create_directories(component() / "sub");
        // The template that addTemplate returns is kept in chosen.
        chosen = addTemplate({{"a.txt", "a.out"}, {"b.txt", "sub/b.out"}, {"c.txt", "c.out"}});
        EXPECT_EQ(RunGenerateCommand(context).status, GenerationResult::Status::Completed);
    }

    // Pairs each file that EditsInTheWay reports with its state, in the order it reports them.
    std::vector<std::pair<std::string, State>> inTheWay() {
        std::vector<std::pair<std::string, State>> found;
        for (const auto& file : EditsInTheWay(context)) found.emplace_back(file.name, file.state);
        return found;
    }

    testing_support::TempDir store;
    QuorvelTemplate* chosen = nullptr;
};

TEST_F(EditsInTheWayTest, OnlyChangedFilesThatThisRunWouldWriteAreInTheWay) {
    // Right after Generate, no file differs from the record.
    EXPECT_EQ(inTheWay(), (std::vector<std::pair<std::string, State>>{}));
    WriteBytes(component() / "a.out", "a of mine\n");
    fs::remove(component() / "sub" / "b.out");
    // An edited file and a deleted one both count, while c.out, unchanged, does not.
    EXPECT_EQ(inTheWay(), (std::vector<std::pair<std::string, State>>{{"a.out", State::Edited},
                                                                      {"sub/b.out", State::Deleted}}));
    // A different short name is a different component: nothing of this one is in its way.
    symbols.setValue(&env, "filename", "other");
    EXPECT_EQ(inTheWay(), (std::vector<std::pair<std::string, State>>{}));
    // The short name is set back, so the steps below concern this component.
    symbols.setValue(&env, "filename", "mypart");
    // Without a record a Generate goes on as it always did.
    fs::remove_all(component() / ".quorvel");
    EXPECT_EQ(inTheWay(), (std::vector<std::pair<std::string, State>>{}));
}

TEST_F(EditsInTheWayTest, KeptVersionsKeepTheirFoldersAndASecondKeepingWritesBesideTheFirst) {
    WriteBytes(component() / "a.out", "a of mine\n");
    WriteBytes(component() / "sub" / "b.out", "b of mine\n");
    // c-gone.out is not on disk, and the call skips it without failing.
    host::Result<std::string> first =
        KeepUserVersions(component().string(), {"a.out", "sub/b.out", "c-gone.out"}, "20261213-101010");
    ASSERT_TRUE(first) << first.describe();
    const fs::path firstFolder = host::DisplayPath(*first);
    // The folder is replaced-<stamp> inside .quorvel, and each file keeps its relative path below
    // it.
    EXPECT_EQ(firstFolder, component() / ".quorvel" / "replaced-20261213-101010");
    EXPECT_EQ(ReadBytes(firstFolder / "a.out"), "a of mine\n");
    EXPECT_EQ(ReadBytes(firstFolder / "sub" / "b.out"), "b of mine\n");
    EXPECT_FALSE(fs::exists(firstFolder / "c-gone.out"));

    WriteBytes(component() / "a.out", "a of mine, again\n");
    // The same stamp again finds the name taken, so "-2" is added and the first folder stays as it
    // was.
    host::Result<std::string> second = KeepUserVersions(component().string(), {"a.out"}, "20261213-101010");
    ASSERT_TRUE(second) << second.describe();
    const fs::path secondFolder = host::DisplayPath(*second);
    EXPECT_EQ(secondFolder, component() / ".quorvel" / "replaced-20261213-101010-2");
    EXPECT_EQ(ReadBytes(secondFolder / "a.out"), "a of mine, again\n");
    EXPECT_EQ(ReadBytes(firstFolder / "a.out"), "a of mine\n");
}

TEST(ReplacementStampTest, IsTheUtcTimeInDigits) {
    const std::string stamp = ReplacementStamp();
    // Fifteen characters: eight digits, a dash at index 8, then six digits.
    ASSERT_EQ(stamp.size(), 15u) << stamp;
    EXPECT_EQ(stamp[8], '-');
    for (std::size_t i = 0; i < stamp.size(); ++i)
        if (i != 8) {
            EXPECT_TRUE(stamp[i] >= '0' && stamp[i] <= '9') << stamp;
        }
}

}  // namespace
