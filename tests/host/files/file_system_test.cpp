/*
 * Checks the layer that maps drive-letter host paths onto the native file system. Only drives c
 * and z exist: c resolves to the folder in HOME and z to the root, and both separators are
 * accepted. Path queries, one-level folder creation, parent and containing folders of a path,
 * joins and the executable's folder are checked against real temporary folders. A path on an
 * unmapped drive fails with no_such_device, which keeps it apart from a missing file, which fails
 * with no_such_file_or_directory.
 */
#include "host/files/file_system.h"

#include "support/row_name.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

namespace {

using testing_support::TempDir;
using testing_support::WriteBytes;

TEST(FileSystemTest, DriveMapHoldsCAndZOnly) {
    // Bit n is the nth letter counting a as 0: bit 2 is c and bit 25 is z, so the map is 4 +
    // 33554432 = 33554436.
    EXPECT_EQ(host::PresentDriveMap(), (1u << 2) | (1u << 25));
    // Letters match in either case; a digit and ':' count as absent drives.
    for (char letter : std::string("cCzZ")) EXPECT_TRUE(host::IsDriveLetterPresent(letter)) << letter;
    for (char letter : std::string("aAdDyY1:")) EXPECT_FALSE(host::IsDriveLetterPresent(letter)) << letter;
}

struct NativePathCase {
    const char* name;
    const char* host;
    // nullopt marks a path whose translation must fail.
    std::optional<std::string> native;  // <dir> stands for the home folder
};

// Each row runs with HOME set to a fresh temporary folder, which drive c resolves to; home is
// declared before homeVariable because the variable is built from home.str().
class HostPathTest : public ::testing::TestWithParam<NativePathCase> {
protected:
    const TempDir home;
    const testing_support::ScopedEnvironmentVariable homeVariable{"HOME", home.str()};
};

TEST_P(HostPathTest, HostPathsTranslateToNativeOnes) {
    const NativePathCase& c = GetParam();
    std::optional<std::string> expected = c.native;
    if (expected) expected = home.resolve(*expected);
    auto native = host::ToNativePath(c.host);
    // Turning the result into an optional lets one comparison check a success and a failure alike.
    EXPECT_EQ(native ? std::optional(*native) : std::nullopt, expected) << c.host;
    if (!expected) {
        EXPECT_EQ(native.error(), std::errc::no_such_device) << c.host;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, HostPathTest,
                         ::testing::Values(
                             NativePathCase{"drive c is the home folder", "c:\\odparts", "<dir>/odparts"},
                             NativePathCase{"capital C with a subfolder", "C:\\odparts\\public", "<dir>/odparts/public"},
                             NativePathCase{"drive c without a backslash", "C:name", "<dir>/name"},
                             NativePathCase{"drive z is the root", "Z:\\tmp\\x", "/tmp/x"},
                             NativePathCase{"drive z alone", "z:", "/"},
                             NativePathCase{"a native absolute path", "/usr/share", "/usr/share"},
                             NativePathCase{"a relative path with both separators", "relative\\sub/file.txt",
                                            "relative/sub/file.txt"},
                             NativePathCase{"a path from the root", "\\rooted", "/rooted"},
                             NativePathCase{"an absent drive", "d:\\data", std::nullopt},
                             NativePathCase{"a digit for a drive", "1:\\data", std::nullopt}),
                         testing_support::ByRowName());

// Exactly one backslash is added whether or not the base ends with one; a base ending in '/' keeps
// that separator, and an empty base gives "\part".
TEST(FileSystemTest, JoinAddsOneSeparator) {
    EXPECT_EQ(host::JoinHostPath("c:\\out", "part"), "c:\\out\\part");
    EXPECT_EQ(host::JoinHostPath("c:\\out\\", "part"), "c:\\out\\part");
    EXPECT_EQ(host::JoinHostPath("/tmp/", "part"), "/tmp/part");
    EXPECT_EQ(host::JoinHostPath("", "part"), "\\part");
}

TEST(FileSystemTest, PathInfoTellsDirectoriesFromFiles) {
    TempDir dir;
    WriteBytes(dir / "file.txt", "12345");
    auto directory = host::QueryPathInfo(dir.str());
    ASSERT_TRUE(directory);
    EXPECT_TRUE(directory->isDirectory());
    auto file = host::QueryPathInfo(dir / "file.txt");
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->isDirectory());
    EXPECT_EQ(file->size, 5u);
    EXPECT_EQ(host::QueryPathInfo(dir / "missing").error(), std::errc::no_such_file_or_directory);
    // An empty path reports a missing file, while a path on the unmapped q drive reports
    // no_such_device.
    EXPECT_EQ(host::QueryPathInfo("").error(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(host::QueryPathInfo("q:\\anything").error(), std::errc::no_such_device);
}

// Only the last level is made: "two\three" fails because "two" does not exist.
TEST(FileSystemTest, CreatesOneLevelOnly) {
    TempDir dir;
    EXPECT_EQ(host::CreateOneDirectory(dir / "one"), std::error_code());
    EXPECT_EQ(host::CreateOneDirectory(dir / "one"), std::errc::file_exists);
    EXPECT_EQ(host::CreateOneDirectory(dir / "two\\three"), std::errc::no_such_file_or_directory);
    // A native base joined with backslashes still works, since both separators are translated.
    EXPECT_EQ(host::CreateOneDirectory(dir.str() + "\\one\\nested"), std::error_code());
    EXPECT_TRUE(host::QueryPathInfo(dir / "one/nested")->isDirectory());
}

// parent and containing agree except for a path without a folder: a file on a drive gives "c:" and
// a bare name gives "." as its containing folder, while its parent is empty in both cases.
struct DirectoriesCase {
    const char* name;
    const char* path;
    const char* parent;
    const char* containing;
};

class DirectoriesOfAPathTest : public ::testing::TestWithParam<DirectoriesCase> {};

TEST_P(DirectoriesOfAPathTest, DirectoriesOfAPath) {
    const DirectoriesCase& c = GetParam();
    EXPECT_EQ(host::ParentDirectory(c.path), c.parent) << c.path;
    EXPECT_EQ(host::ContainingDirectory(c.path), c.containing) << c.path;
}

INSTANTIATE_TEST_SUITE_P(Paths, DirectoriesOfAPathTest,
                         ::testing::Values(
                             DirectoriesCase{"a host path", "c:\\odparts\\QUORVEL.DAT", "c:\\odparts", "c:\\odparts"},
                             DirectoriesCase{"a native path", "/opt/quorvel/QUORVEL.DAT", "/opt/quorvel", "/opt/quorvel"},
                             DirectoriesCase{"mixed separators", "sub/mixed\\name.txt", "sub/mixed", "sub/mixed"},
                             DirectoriesCase{"a file in the root", "\\QUORVEL.DAT", "", ""},
                             DirectoriesCase{"a file on a drive", "c:QUORVEL.DAT", "", "c:"},
                             DirectoriesCase{"a bare file name", "QUORVEL.DAT", "", "."}),
                         testing_support::ByRowName());

// readlink does not add a terminating NUL, so one byte is kept spare and the returned length is
// used; the expected folder is everything before the last '/'.
TEST(FileSystemTest, ExecutableDirectoryIsThisTestsFolder) {
    char buffer[4096];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    ASSERT_GT(n, 0);
    std::string exe(buffer, static_cast<std::size_t>(n));
    EXPECT_EQ(host::ExecutableDirectory(), exe.substr(0, exe.rfind('/')));
    // The folder is returned without a trailing separator.
    EXPECT_NE(host::ExecutableDirectory().back(), '/');
}

}  // namespace
