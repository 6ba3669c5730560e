#include "host/files/file_system.h"

#include "support/scoped_environment.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

namespace {

using testing_support::TempDir;
using testing_support::WriteBytes;

TEST(FileSystemTest, DriveMapHoldsCAndZOnly) {
    EXPECT_EQ(host::PresentDriveMap(), (1u << 2) | (1u << 25));
    for (char letter : std::string("cCzZ")) EXPECT_TRUE(host::IsDriveLetterPresent(letter)) << letter;
    for (char letter : std::string("aAdDyY1:")) EXPECT_FALSE(host::IsDriveLetterPresent(letter)) << letter;
}

TEST(FileSystemTest, HostPathsTranslateToNativeOnes) {
    const TempDir home;
    const testing_support::ScopedEnvironmentVariable homeVariable("HOME", home.str());
    struct Case {
        const char* host;
        std::optional<std::string> native;
    };
    const Case cases[] = {
        {"c:\\odparts", home.str() + "/odparts"},
        {"C:\\odparts\\public", home.str() + "/odparts/public"},
        {"C:name", home.str() + "/name"},
        {"Z:\\tmp\\x", "/tmp/x"},
        {"z:", "/"},
        {"/usr/share", "/usr/share"},
        {"relative\\sub/file.txt", "relative/sub/file.txt"},
        {"\\rooted", "/rooted"},
        {"d:\\data", std::nullopt},
        {"1:\\data", std::nullopt},
    };
    for (const auto& c : cases) {
        auto native = host::ToNativePath(c.host);
        EXPECT_EQ(native ? std::optional(*native) : std::nullopt, c.native) << c.host;
        if (!c.native) {
            EXPECT_EQ(native.error(), std::errc::no_such_device) << c.host;
        }
    }
}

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
    EXPECT_EQ(host::QueryPathInfo("").error(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(host::QueryPathInfo("q:\\anything").error(), std::errc::no_such_device);
}

TEST(FileSystemTest, CreatesOneLevelOnly) {
    TempDir dir;
    EXPECT_EQ(host::CreateOneDirectory(dir / "one"), std::error_code());
    EXPECT_EQ(host::CreateOneDirectory(dir / "one"), std::errc::file_exists);
    EXPECT_EQ(host::CreateOneDirectory(dir / "two\\three"), std::errc::no_such_file_or_directory);
    EXPECT_EQ(host::CreateOneDirectory(dir.str() + "\\one\\nested"), std::error_code());
    EXPECT_TRUE(host::QueryPathInfo(dir / "one/nested")->isDirectory());
}

TEST(FileSystemTest, DirectoriesOfAPath) {
    const struct {
        const char* path;
        const char* parent;
        const char* containing;
    } cases[] = {
        {"c:\\odparts\\QUORVEL.DAT", "c:\\odparts", "c:\\odparts"},
        {"/opt/quorvel/QUORVEL.DAT", "/opt/quorvel", "/opt/quorvel"},
        {"sub/mixed\\name.txt", "sub/mixed", "sub/mixed"},
        {"\\QUORVEL.DAT", "", ""},
        {"c:QUORVEL.DAT", "", "c:"},
        {"QUORVEL.DAT", "", "."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host::ParentDirectory(c.path), c.parent) << c.path;
        EXPECT_EQ(host::ContainingDirectory(c.path), c.containing) << c.path;
    }
}

TEST(FileSystemTest, ExecutableDirectoryIsThisTestsFolder) {
    char buffer[4096];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    ASSERT_GT(n, 0);
    std::string exe(buffer, static_cast<std::size_t>(n));
    EXPECT_EQ(host::ExecutableDirectory(), exe.substr(0, exe.rfind('/')));
    EXPECT_NE(host::ExecutableDirectory().back(), '/');
}

}  // namespace
