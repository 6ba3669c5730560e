// Directories opened below the one the user chose: never through a link, never another
// user's in a shared folder, one run at a time.
#include "host/files/directory_handle.h"

#include "host/files/write_refusal.h"
#include "support/row_name.h"
#include "support/temp_dir.h"
#include "support/text_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::WriteBytes;

// One row per kind of entry placed at "child". The two codes differ only where openOrMakeChild can
// act: it makes the missing folder, and it meets a file as file_exists rather than
// not_a_directory.
struct ChildCase {
    const char* name;
    // The first path is the folder being opened, the second a folder outside it that links may
    // point at.
    void (*prepare)(const fs::path& parent, const fs::path& elsewhere);
    std::error_code expected;  // of openChild; openOrMakeChild agrees except where it makes one
    std::error_code expectedWhenMaking;
};

class ChildDirectoryTest : public ::testing::TestWithParam<ChildCase> {};

// Each row is checked three ways on the same entry, and "elsewhere" must stay empty, so making
// never creates anything through a link, not even a dangling link's target.
TEST_P(ChildDirectoryTest, LinksAreRefusedAndNothingIsMadeThroughThem) {
    const ChildCase& c = GetParam();
    TempDir dir;
    fs::create_directory(dir.path() / "parent");
    fs::create_directory(dir.path() / "elsewhere");
    c.prepare(dir.path() / "parent", dir.path() / "elsewhere");
    auto parent = host::DirectoryHandle::OpenChosen((dir.path() / "parent").string());
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->openChild("child").error(), c.expected) << c.name;
    // The refusal check must give the same code as openChild, so it can be asked without opening.
    EXPECT_EQ(host::ChildDirectoryRefusal(*parent, "child"), c.expected) << c.name;
    EXPECT_EQ(parent->openOrMakeChild("child").error(), c.expectedWhenMaking) << c.name;
    EXPECT_TRUE(fs::is_empty(dir.path() / "elsewhere")) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ChildDirectoryTest,
    ::testing::Values(
        ChildCase{"a folder", [](const fs::path& p, const fs::path&) { fs::create_directory(p / "child"); }, {}, {}},
        ChildCase{"nothing", [](const fs::path&, const fs::path&) {},
                  std::make_error_code(std::errc::no_such_file_or_directory), {}},
        ChildCase{"a link to a folder",
                  [](const fs::path& p, const fs::path& e) { fs::create_directory_symlink(e, p / "child"); },
                  host::WriteRefusal::SymbolicLink, host::WriteRefusal::SymbolicLink},
        ChildCase{"a dangling link",
                  [](const fs::path& p, const fs::path& e) { fs::create_symlink(e / "none", p / "child"); },
                  host::WriteRefusal::SymbolicLink, host::WriteRefusal::SymbolicLink},
        ChildCase{"a file", [](const fs::path& p, const fs::path&) { WriteBytes(p / "child", "x"); },
                  std::make_error_code(std::errc::not_a_directory), std::make_error_code(std::errc::file_exists)}),
    testing_support::ByRowName());

// Links are refused only below the chosen folder; the chosen path itself may be a link, and the
// made folder lands in the link's target.
TEST(ChildDirectoryTest, TheChosenDirectoryMayBeReachedThroughALink) {
    TempDir dir;
    fs::create_directory(dir.path() / "real");
    fs::create_directory_symlink(dir.path() / "real", dir.path() / "chosen");
    auto chosen = host::DirectoryHandle::OpenChosen((dir.path() / "chosen").string());
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(chosen->openOrMakeChild("made"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "real" / "made"));
}

// Needs root to chown "theirs" to another id in both folders. Only the sticky, world-writable
// folder refuses it; the 0777 folder without the sticky bit accepts it, and "mine" is accepted in
// both.
TEST(SharedFolderTest, AnotherUsersDirectoryIsRefusedOnlyInASharedFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    TempDir dir;
    for (const char* folder : {"shared", "private"}) {
        fs::create_directories(dir.path() / folder / "theirs");
        fs::create_directories(dir.path() / folder / "mine");
        ASSERT_EQ(::chown((dir.path() / folder / "theirs").c_str(), 65534, 65534), 0);
    }
    // 01777 is world-writable with the sticky bit, the shared-folder case.
    ASSERT_EQ(::chmod((dir.path() / "shared").c_str(), 01777), 0);
    ASSERT_EQ(::chmod((dir.path() / "private").c_str(), 0777), 0);  // writable by all but not sticky
    for (const char* folder : {"shared", "private"}) {
        auto parent = host::DirectoryHandle::OpenChosen((dir.path() / folder).string());
        ASSERT_TRUE(parent);
        const bool shared = std::string(folder) == "shared";
        EXPECT_EQ(host::ChildDirectoryRefusal(*parent, "theirs"),
                  shared ? std::error_code(host::WriteRefusal::OtherUsersDirectory) : std::error_code())
            << folder;
        EXPECT_EQ(host::ChildDirectoryRefusal(*parent, "mine"), std::error_code()) << folder;
    }
}

// Two handles on one folder: the first locks with no wait, the second waits 120 ms and gets Busy,
// then locks at once once the first handle is gone.
TEST(DirectoryLockTest, ASecondRunWaitsThenIsRefusedUntilTheFirstLetsGo) {
    TempDir dir;
    auto first = host::DirectoryHandle::OpenChosen(dir.str());
    auto second = host::DirectoryHandle::OpenChosen(dir.str());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->lockForRun(std::chrono::milliseconds(0)), std::error_code());
    EXPECT_EQ(second->lockForRun(std::chrono::milliseconds(120)), host::WriteRefusal::Busy);
    *first = host::DirectoryHandle();  // the first run ends
    EXPECT_EQ(second->lockForRun(std::chrono::milliseconds(0)), std::error_code());
}

}  // namespace
