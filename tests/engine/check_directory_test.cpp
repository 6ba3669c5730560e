/*
 * Checks CheckDirectory against a table of paths, each row naming the code it must return. Each
 * row runs with a fresh temporary folder that holds file.txt. The row's path is expanded with
 * TempDir::resolve before the call, so the folder, file and missing-name cases all point into that
 * folder.
 */
#include "engine/check_directory.h"

#include "support/row_name.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// One table row: name labels the generated test through ByRowName, and code is the value
// CheckDirectory must return for path.
struct Case {
    const char* name;
    std::string path;  // <dir> stands for the row's own folder, which holds file.txt
    std::int32_t code;
};

class CheckDirectoryTest : public testing::TestWithParam<Case> {
protected:
    // SetUp runs before every row, so the "a file" row finds a regular file where it expects
    // DIRECTORY_IS_FILE.
    void SetUp() override { testing_support::WriteBytes(dir.path() / "file.txt", "x"); }
    testing_support::TempDir dir;
};

TEST_P(CheckDirectoryTest, AnswersEachCode) {
    const std::string path = dir.resolve(GetParam().path);
    // The resolved path goes into the failure message, because the row text alone does not show
    // where <dir> pointed.
    EXPECT_EQ(CheckDirectory(path), GetParam().code) << path;
}

INSTANTIATE_TEST_SUITE_P(Paths, CheckDirectoryTest,
                         testing::Values(Case{"a folder", "<dir>", DIRECTORY_OK},
                                         Case{"a folder with a trailing slash", "<dir>/", DIRECTORY_OK},
                                         Case{"a folder after a present drive", "Z:<dir>", DIRECTORY_OK},
                                         Case{"the root of drive z", "z:\\", DIRECTORY_OK},
                                         Case{"the root of drive c", "c:\\", DIRECTORY_OK},
                                         Case{"a file", "<dir>/file.txt", DIRECTORY_IS_FILE},
                                         Case{"a missing path", "<dir>/missing", DIRECTORY_BAD_PATH},
                                         Case{"an empty path", "", DIRECTORY_BAD_PATH},
                                         Case{"an absent drive", "d:\\odparts", DIRECTORY_BAD_DRIVE},
                                         Case{"an absent drive alone", "Q:", DIRECTORY_BAD_DRIVE},
                                         Case{"a digit for a drive", "1:\\odparts", DIRECTORY_BAD_DRIVE},
                                         Case{"a sign for a drive", "%:", DIRECTORY_BAD_DRIVE}),
                         testing_support::ByRowName());

}  // namespace
