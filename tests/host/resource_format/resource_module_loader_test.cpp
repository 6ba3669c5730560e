/*
 * Checks how a resource module is found and loaded. ResourceLibraryFileName turns a module name
 * into a lower-case lib<name>.so file name, or refuses the name. LoadResourceModuleFrom and
 * LoadResourceModule look for that file in a folder, load it, find its resource note and parse the
 * script the note holds. Each failing step is checked twice: once by the error code that names the
 * step, and once by the start of the detail text, which quotes the module name and the folder
 * searched. Temporary folders stand for a library that is missing and for a file that is not a
 * library.
 */
#include "host/resource_format/resource_module_loader.h"

#include "support/row_name.h"
#include "host/files/file_system.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

TEST(ResourceLibraryFileName, IsLowerCaseLibNameDotSo) {
    EXPECT_EQ(host::ResourceLibraryFileName("Wemblet").value_or(""), "libwemblet.so");
    EXPECT_EQ(host::ResourceLibraryFileName("My_Res-2").value_or(""), "libmy_res-2.so");
    // Each of these names is refused: the empty name, the dot names, anything with a slash, and a
    // name with an embedded NUL. The three-argument string_view keeps that NUL inside the view,
    // where a plain literal would end at it.
    for (std::string_view bad : {std::string_view(""), std::string_view("."), std::string_view(".."),
                                 std::string_view("a/b"), std::string_view("../Wemblet"), std::string_view("a\0b", 3)})
        EXPECT_EQ(host::ResourceLibraryFileName(bad).error(), host::ResourceError::InvalidModuleName) << bad;
}

// Picks the folder a failure case searches: the staged modules, the test modules, an empty
// temporary folder, or one holding a libjunk.so that is only text.
enum class Folder { Stage, TestModules, EmptyTemp, TempWithJunk };

struct FailureCase {
    const char* name;
    const char* moduleName;
    Folder folder;
    std::string error;  // how the text begins, with <dir> for the folder looked in
    // Lets gtest print a case by its name instead of by its fields.
    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class ResourceModuleFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ResourceModuleFailure, ExplainsWhichModuleAndWhy) {
    const auto& c = GetParam();
    testing_support::TempDir temp;
    std::string directory;
    switch (c.folder) {
        case Folder::Stage: directory = QUORVEL_STAGE_DIR; break;
        case Folder::TestModules: directory = QUORVEL_TEST_MODULE_DIR; break;
        case Folder::EmptyTemp: directory = temp.str(); break;
        case Folder::TempWithJunk:
            directory = temp.str();
            testing_support::WriteBytes(temp / "libjunk.so", "not a shared library\n");
            break;
    }
    std::string expected = c.error;
    // Only the first <dir> is replaced, 5 being its length; no expected text holds more than one.
    if (auto at = expected.find("<dir>"); at != std::string::npos) expected.replace(at, 5, directory);

    auto load = host::LoadResourceModuleFrom(directory, c.moduleName);
    EXPECT_FALSE(load);
    // Only the prefix is compared, so for "not a library" whatever follows "cannot be loaded: " is
    // left unchecked.
    EXPECT_EQ(load.detail().substr(0, expected.size()), expected) << load.detail();
}

INSTANTIATE_TEST_SUITE_P(
    Loader, ResourceModuleFailure,
    testing::Values(
        FailureCase{"empty name", "", Folder::Stage, "Resource module \"\": not a valid module name"},
        FailureCase{"name with a path", "../stage/Wemblet", Folder::Stage, "Resource module \"../stage/Wemblet\": not a valid module name"},
        FailureCase{"missing library", "Wemblet", Folder::EmptyTemp, "Resource module \"Wemblet\": <dir>/libwemblet.so not found"},
        FailureCase{"not a library", "Junk", Folder::TempWithJunk, "Resource module \"Junk\": <dir>/libjunk.so cannot be loaded: "},
        FailureCase{"no note", "NoNote", Folder::TestModules, "Resource module \"NoNote\": <dir>/libnonote.so holds no resource note"},
        FailureCase{"note overruns its segment", "BrokenNote", Folder::TestModules,
                    "Resource module \"BrokenNote\": damaged resource note: a note's descriptor runs past its segment"},
        FailureCase{"script does not parse", "BadScript", Folder::TestModules,
                    "Resource module \"BadScript\": damaged resource script: line 3: text without its closing quote"}),
    testing_support::ByRowName());

// The code tells the step, the text the rest.
TEST(ResourceModuleLoader, TheCodeSaysWhichStepFailed) {
    testing_support::TempDir empty;
    EXPECT_EQ(host::LoadResourceModuleFrom(QUORVEL_STAGE_DIR, "").error(), host::ResourceError::InvalidModuleName);
    EXPECT_EQ(host::LoadResourceModuleFrom(empty.str(), "Wemblet").error(), host::ResourceError::ModuleNotFound);
    EXPECT_EQ(host::LoadResourceModuleFrom(QUORVEL_TEST_MODULE_DIR, "NoNote").error(),
              host::ResourceError::NoResourceNote);
    EXPECT_EQ(host::LoadResourceModuleFrom(QUORVEL_TEST_MODULE_DIR, "BrokenNote").error(),
              host::ResourceError::DamagedNote);
    EXPECT_EQ(host::LoadResourceModuleFrom(QUORVEL_TEST_MODULE_DIR, "BadScript").error(),
              host::ResourceError::DamagedScript);
}

TEST(ResourceModuleLoader, LooksBesideTheExecutableByDefault) {
    // The test programs are not staged, so nothing named Wemblet lies beside them.
    auto load = host::LoadResourceModule("Wemblet");
    EXPECT_FALSE(load);
    EXPECT_EQ(load.detail(), "Resource module \"Wemblet\": " + host::ExecutableDirectory() + "/libwemblet.so not found");
}

TEST(ResourceModuleLoader, LoadsTheSameModuleAgainAndAgain) {
    // Each load opens and closes the library; nothing may be left behind or go stale.
    for (int i = 0; i < 3; ++i) {
        auto load = host::LoadResourceModuleFrom(QUORVEL_STAGE_DIR, "Wemblet");
        ASSERT_TRUE(load) << load.detail();
        // A success carries an empty error code and an empty detail, not only a true boolean.
        EXPECT_EQ(load.error(), std::error_code());
        EXPECT_EQ(load.detail(), "");
        // Every one of the three loads must list the same 35 resources through enumerate().
        EXPECT_EQ(load->enumerate().size(), 35u);
    }
}

}  // namespace
