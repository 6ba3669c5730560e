#include "engine/check_directory.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckDirectoryTest, AnswersEachCode) {
    testing_support::TempDir dir;
    testing_support::WriteBytes(dir.path() / "file.txt", "x");
    struct Case {
        std::string path;
        std::int32_t code;
    };
    const Case cases[] = {
        {dir.str(), DIRECTORY_OK},
        {dir.str() + "/", DIRECTORY_OK},
        {"Z:" + dir.str(), DIRECTORY_OK},
        {"z:\\", DIRECTORY_OK},
        {"c:\\", DIRECTORY_OK},
        {dir / "file.txt", DIRECTORY_IS_FILE},
        {dir / "missing", DIRECTORY_BAD_PATH},
        {"", DIRECTORY_BAD_PATH},
        {"d:\\odparts", DIRECTORY_BAD_DRIVE},
        {"Q:", DIRECTORY_BAD_DRIVE},
        {"1:\\odparts", DIRECTORY_BAD_DRIVE},
        {"%:", DIRECTORY_BAD_DRIVE},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckDirectory(c.path), c.code) << c.path;
}

}  // namespace
