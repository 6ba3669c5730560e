// `generate --dry-run`: the plan on standard output, a warning for each kind of
// trouble, an exit status that tells whether generating would fail, and nothing written.
#include "cli/cli_fixture.h"
#include "support/row_name.h"

namespace cli_testing {
namespace {

using testing_support::ReadBytes;
using testing_support::WriteBytes;

class DryRunTest : public CliTest {
protected:
    // PartArguments never sets "unset", so the template's second line always holds unset markers,
    // one plain and one inside upper().
    DryRunTest() { writeTemplate("simple/part.src", "line one %%partname%%\n%%unset%% and %%upper(unset)%% again\n"); }

    ProgramRun dryRun() const {
        // Template 0 is the first one in the catalogue. Nothing is given for "unset", which the
        // warning cases depend on.
        return runWithCatalogue(
            Concat(Concat({"generate", "--template", "0", "--dry-run"}, PartArguments()), {"--output", output().string()}));
    }

    // The component directory is the output folder joined with the filename symbol, which
    // PartArguments sets to "mypart".
    std::string component() const { return (output() / "mypart").string(); }
};

TEST_F(DryRunTest, PrintsEachTemplateFileWithItsTargetAndWritesNothing) {
    // The catalogue has no Description line; generating does not need one.
    writeCatalogue({"Template: t", "File: simple\\part.src %%filename%%.src", "File: simple/part.src %%upper(filename)%%.h"});
    auto installedBefore = Listing(install());
    ProgramRun result = dryRun();
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    const std::string source = (install() / "simple" / "part.src").string();
    // Each plan line is the template path, a TAB, then the target. upper(filename) turns "mypart"
    // into "MYPART", so the target is MYPART.h.
    EXPECT_EQ(result.out, source + "\t" + component() + "/mypart.src\n" + source + "\t" + component() + "/MYPART.h\n");
    // Listing(output()) must be empty, which shows the dry run did not even create the component
    // directory.
    EXPECT_TRUE(Listing(output()).empty()) << "not even the component directory";
    EXPECT_EQ(Listing(install()), installedBefore);
}

// Warnings are written with <install> for the installation folder and <component> for
// the component directory.
struct TroubleCase {
    const char* name;
    const char* fileLine;
    bool targetExists;
    // warning may hold <install> and <component>, which FillPlaceholders replaces with this
    // sandbox's paths.
    std::string warning;
    int exitStatus;
};

class DryRunTroubleTest : public DryRunTest, public ::testing::WithParamInterface<TroubleCase> {};

TEST_P(DryRunTroubleTest, WarnsOfEachKindOfTroubleWithTheMatchingExitStatus) {
    const TroubleCase& testCase = GetParam();
    const std::string warning =
        testing_support::FillPlaceholders(testCase.warning, {{"<install>", install().string()}, {"<component>", component()}});
    writeCatalogue({"Template: t", testCase.fileLine});
    // Rows with targetExists put a mypart.src holding "kept" in place first, so the
    // existing-target warning has something to find and the file can be checked afterwards.
    if (testCase.targetExists) WriteBytes(output() / "mypart" / "mypart.src", "kept");
    auto before = Listing(output());

    ProgramRun result = dryRun();
    EXPECT_EQ(result.exitStatus, testCase.exitStatus) << testCase.name << "\n" << result.err;
    // The warning is searched for as a substring because other warnings may also appear, such as
    // the one for the template's unset marker.
    EXPECT_NE(result.err.find("quorvel-gen: warning: " + warning + "\n"), std::string::npos)
        << testCase.name << "\n" << result.err;
    EXPECT_EQ(Listing(output()), before) << testCase.name;
    if (testCase.targetExists) {
        EXPECT_EQ(ReadBytes(output() / "mypart" / "mypart.src"), "kept");
    }
}

// Exit status 2 marks rows where some file would not be generated. Status 0 marks rows where every
// file would still be generated and only a warning is given.
INSTANTIATE_TEST_SUITE_P(
    Troubles, DryRunTroubleTest,
    ::testing::Values(
        TroubleCase{"missing template file", "File: simple\\missing.src x.txt", false,
                    "template file <install>/simple/missing.src cannot be read: No such file or directory; "
                    "it would not be generated",
                    2},
        TroubleCase{"template name leaving", "File: ..\\outside.src x.txt", false,
                    "template name \"..\\outside.src\" leaves the catalogue's directory; it would not be generated", 2},
        TroubleCase{"generated name leaving", "File: simple\\part.src ..\\escape.txt", false,
                    "generated name \"..\\escape.txt\" leaves the component directory; it would not be generated", 2},
        TroubleCase{"absolute generated name", "File: simple\\part.src /tmp/abs.txt", false,
                    "generated name \"/tmp/abs.txt\" leaves the component directory; it would not be generated", 2},
        TroubleCase{"missing subdirectory", "File: simple\\part.src sub\\deep.txt", false,
                    "directory <component>/sub does not exist; it would not be generated", 2},
        TroubleCase{"generated name of a dot", "File: simple\\part.src .", false,
                    "generated name \".\" names a directory, not a file; it would not be generated", 2},
        TroubleCase{"generated name of a dot in a subfolder", "File: simple\\part.src sub\\.", false,
                    "generated name \"sub\\.\" names a directory, not a file; it would not be generated", 2},
        TroubleCase{"generated name ending in a separator", "File: simple\\part.src sub/", false,
                    "generated name \"sub/\" names a directory, not a file; it would not be generated", 2},
        TroubleCase{"existing target", "File: simple\\part.src %%filename%%.src", true,
                    "<component>/mypart.src exists and would be replaced", 0},
        TroubleCase{"unset marker in contents", "File: simple\\part.src a.txt", false,
                    "<install>/simple/part.src:2: marker %%unset%% names no symbol that is set; it would be left out", 0},
        TroubleCase{"unset marker in a name", "File: simple\\part.src %%nosuch%%b.txt", false,
                    "file name \"%%nosuch%%b.txt\": marker %%nosuch%% names no symbol that is set; it would be left out",
                    0}),
    testing_support::ByRowName());

// The listing is tab-separated: a TAB or an ESC in a name is printed escaped.
TEST_F(DryRunTest, ControlCharactersInNamesArePrintedEscaped) {
    writeCatalogue({"Template: t", "File: simple\\part.src a\tb\x1b.src"});
    ProgramRun result = dryRun();
    const std::string source = (install() / "simple" / "part.src").string();
    // The separator between the two columns is a literal TAB. The TAB and ESC inside the name are
    // printed as \x09 and \x1b, so the row still splits into exactly two fields.
    EXPECT_EQ(result.out, source + "\t" + component() + "/a\\x09b\\x1b.src\n");
}

TEST_F(DryRunTest, AnUnsetMarkerIsReportedOncePerFile) {
    writeCatalogue({"Template: t", "File: simple\\part.src a.txt"});
    ProgramRun result = dryRun();
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "quorvel-gen: warning: " + install().string() +
                              "/simple/part.src:2: marker %%unset%% names no symbol that is set; it would be left out\n");
}

TEST_F(DryRunTest, AComponentDirectoryBlockedByAFileFailsEveryFile) {
    writeCatalogue({"Template: t", "File: simple\\part.src a.txt"});
    // A regular file named mypart sits where the component directory would go. Both the blocked
    // directory and the File line's target must be reported, with exit status 2.
    WriteBytes(output() / "mypart", "a file");
    ProgramRun result = dryRun();
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.err.find(component() + " is a file, so the component directory cannot be created"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find(component() + "/a.txt has no directory to go into; it would not be generated"),
              std::string::npos)
        << result.err;
}

}  // namespace
}  // namespace cli_testing
