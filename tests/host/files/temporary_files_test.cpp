// Temporary files by their names: whose they are, and which of them a later run removes.
#include "host/files/temporary_files.h"

#include "support/row_name.h"
#include "support/temp_dir.h"
#include "support/text_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::WriteBytes;

// owner is nullopt for names that are not this program's temporaries.
struct NameCase {
    const char* name;
    std::string file;
    std::optional<pid_t> owner;
};

class TemporaryNameTest : public ::testing::TestWithParam<NameCase> {};

// An owner is found only in the full pattern the first row shows: prefix, a nonzero process
// number, its dash, the rest, and the ".tmp" suffix; any missing part or a zero process gives
// none.
TEST_P(TemporaryNameTest, OnlyThisProgramsNamesHaveAnOwner) {
    EXPECT_EQ(host::TemporaryNameOwner(GetParam().file), GetParam().owner);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TemporaryNameTest,
    ::testing::Values(NameCase{"a name of this program", ".quorvel-1234-0-abc.tmp", 1234},
                      NameCase{"no number", ".quorvel--0-abc.tmp", std::nullopt},
                      NameCase{"a number without its dash", ".quorvel-1234.tmp", std::nullopt},
                      NameCase{"another suffix", ".quorvel-1234-0-abc.txt", std::nullopt},
                      NameCase{"another program's", ".other-1234-0-abc.tmp", std::nullopt},
                      NameCase{"a generated file", "mypart.cpp", std::nullopt},
                      NameCase{"process zero", ".quorvel-0-0-abc.tmp", std::nullopt}),
    testing_support::ByRowName());

// Two names made with the same argument differ, so repeated calls in one process do not collide.
TEST(TemporaryNameTest, ANewNameIsOwnedByThisProcessAndUnique) {
    const std::string first = host::TemporaryName(0);
    EXPECT_EQ(host::TemporaryNameOwner(first), ::getpid());
    EXPECT_NE(host::TemporaryName(0), first);
}

// A process number that is certainly free: a child that has been reaped.
pid_t GoneProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Builds a name in the pattern TemporaryNameOwner accepts, so its owner is exactly pid.
std::string NameOf(pid_t pid) { return ".quorvel-" + std::to_string(pid) + "-0-1f.tmp"; }

// Five entries are made; StaleTemporaries only lists the gone run's file, and
// RemoveStaleTemporaries removes that file alone and returns its name.
TEST(StaleTemporariesTest, OnlyFilesOfRunsThatAreGoneAreRemoved) {
    TempDir dir;
    const std::string gone = NameOf(GoneProcess());
    // The parent process runs this test, so it is alive while the test runs.
    const std::string running = NameOf(::getppid());  // alive as long as this test runs
    const std::string mine = host::TemporaryName(0);
    WriteBytes(dir.path() / gone, "left by an interrupted run");
    WriteBytes(dir.path() / running, "another run's, still in progress");
    WriteBytes(dir.path() / mine, "this run's own");
    WriteBytes(dir.path() / "mypart.cpp", "a generated file");
    fs::create_directory(dir.path() / NameOf(GoneProcess()));  // not a file: left alone

    auto directory = host::DirectoryHandle::OpenChosen(dir.str());
    ASSERT_TRUE(directory);
    EXPECT_EQ(host::StaleTemporaries(*directory), std::vector<std::string>{gone}) << "only predicted";
    EXPECT_TRUE(fs::exists(dir.path() / gone));
    EXPECT_EQ(host::RemoveStaleTemporaries(*directory), std::vector<std::string>{gone});

    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path())) left.insert(entry.path().filename().string());
    EXPECT_FALSE(left.contains(gone));
    for (const std::string& kept : {running, mine, std::string("mypart.cpp")}) EXPECT_TRUE(left.contains(kept)) << kept;
    // Four left: the running and own temporaries, the generated file, and the folder with a gone
    // run's name.
    EXPECT_EQ(left.size(), 4u);
}

// A dead run's temporary owned by another user is kept, though its owner process is gone.
TEST(StaleTemporariesTest, AnotherUsersFileIsNotRemoved) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    TempDir dir;
    const std::string gone = NameOf(GoneProcess());
    WriteBytes(dir.path() / gone, "another user's");
    ASSERT_EQ(::chown((dir.path() / gone).c_str(), 65534, 65534), 0);
    auto directory = host::DirectoryHandle::OpenChosen(dir.str());
    ASSERT_TRUE(directory);
    EXPECT_TRUE(host::RemoveStaleTemporaries(*directory).empty());
    EXPECT_TRUE(fs::exists(dir.path() / gone));
}

}  // namespace
