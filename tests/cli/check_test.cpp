// `check`: every kind of problem, at the line where it lies.
#include "cli/cli_fixture.h"
#include "support/row_name.h"

namespace cli_testing {
namespace {

using CheckTest = CliTest;

// The two templates share an identical File line, yet check expects exit status 0 and nothing on
// either stream, so a repeated generated name counts only within one template. Backslash and
// forward-slash template paths are both accepted.
TEST_F(CheckTest, CleanCatalogueReportsNothing) {
    writeTemplate("simple/part.src", "class %%partname%% {}\n%%upper(filename)%%\n");
    writeCatalogue({"Template: one", "Description: First", "File: simple\\part.src %%filename%%.src",
                    "File: simple/part.src %%filename%%.h", "Template: two", "Description: Second", "File: simple\\part.src %%filename%%.src"});
    ProgramRun result = runWithCatalogue({"check"});
    EXPECT_EQ(result.exitStatus, 0) << result.out;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
}

// Each trailing comment gives the catalogue line number, starting at 4 because writeCatalogue puts
// the three-line header first. broken.src has an unclosed marker on its second line.
TEST_F(CheckTest, ReportsEachProblemAtItsLine) {
    writeTemplate("simple/part.src", "class %%partname%% {}\n");
    writeTemplate("simple/broken.src", "fine %%partname%%\nbad %%partname\n");
    writeCatalogue({
        "Template: one",                          // 4
        "Description: First",                     // 5
        "Fiel: typo\\name.src x.src",             // 6
        "File: simple\\part.src",                 // 7
        "File: simple\\missing.src a.src",        // 8
        "File: simple\\part.src %%filename.src",  // 9
        "File: simple\\part.src sub\\b.src",      // 10
        "File: simple/part.src sub/b.src",        // 11
        "File: simple\\part.src ..\\up.src",      // 12
        "File: simple\\part.src %%sub%%\\x.src",  // 13
        "File: ..\\outside.src c.src",            // 14
        "Template: two",                          // 15
        "File: simple\\part.src sub\\b.src",      // 16
        "File: simple\\broken.src d.src",         // 17
        "File: simple\\broken.src e.src",         // 18
        "This line has no keyword",               // 19
        "Description:",                           // 20
        "File: %%upper(x)%%.src f.src",           // 21
        "File: simple g.src",                     // 22
        "File: simple\\%%odd.src h.src",          // 23
    });
    // Catalogue problems are prefixed with the catalogue path and line. Template-file problems use
    // the installation path joined with forward slashes, even where the File line wrote a
    // backslash.
    const std::string dat = catalogue().string();
    const std::string dir = install().string();
    ProgramRun result = runWithCatalogue({"check"});
    // Exit status 1 means problems were found. Every report goes to standard output, so standard
    // error stays empty.
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              dat + ":6: unknown keyword \"Fiel\"; the line is passed over\n" +
              dat + ":7: File line names no generated file; generating it fails\n" +
              dat + ":8: template file " + dir + "/simple/missing.src does not exist\n" +
              dat + ":9: generated name \"%%filename.src\" has a \"%%\" without its closing \"%%\"\n" +
              dat + ":10: generated name \"sub\\b.src\" lies in the subfolder \"sub\", which generating never creates; generating it fails\n" +
              dat + ":11: generated name \"sub/b.src\" lies in the subfolder \"sub\", which generating never creates; generating it fails\n" +
              dat + ":11: generated name \"sub/b.src\" is already written by the File line 10 of this template\n" +
              dat + ":12: generated name \"..\\up.src\" leaves its directory\n" +
              dat + ":13: generated name \"%%sub%%\\x.src\" leaves its directory when its markers are empty\n" +
              dat + ":14: template name \"..\\outside.src\" leaves its directory\n" +
              dat + ":15: template \"two\" has no Description line, so the list shows it without a name\n" +
              dat + ":16: generated name \"sub\\b.src\" lies in the subfolder \"sub\", which generating never creates; generating it fails\n" +
              dir + "/simple/broken.src:2: \"%%\" without its closing \"%%\"; the rest of the line is copied as written\n" +
              dat + ":22: template file " + dir + "/simple is a directory\n" +
              dat + ":23: template name \"simple\\%%odd.src\" has a \"%%\" without its closing \"%%\"\n" +
              dat + ":23: template file " + dir + "/simple/%%odd.src does not exist\n");
}

// name labels the row through ByRowName. bytes is the whole catalogue file, header included. line
// is the catalogue line the report must name, and expected is the text that goes inside the
// parentheses.
struct BadHeaderCase {
    const char* name;
    std::string bytes;
    unsigned line;
    const char* expected;
};

class BadHeaderTest : public CheckTest, public ::testing::WithParamInterface<BadHeaderCase> {};

TEST_P(BadHeaderTest, BadHeaderIsReportedAtTheLineThatBreaksIt) {
    const BadHeaderCase& testCase = GetParam();
    // WriteBytes writes the bytes as given, so each row supplies its own broken header instead of
    // the one writeCatalogue prepends.
    testing_support::WriteBytes(catalogue(), testCase.bytes);
    ProgramRun result = runWithCatalogue({"check"});
    EXPECT_EQ(result.exitStatus, 1) << testCase.line;
    EXPECT_EQ(result.out, catalogue().string() + ":" + std::to_string(testCase.line) +
                              ": Template file (QUORVEL.DAT) contains invalid content. (" + testCase.expected +
                              ")\n");
}

INSTANTIATE_TEST_SUITE_P(
    Headers, BadHeaderTest,
    ::testing::Values(
        BadHeaderCase{"another tool name",
                      CrlfLines({"ToolName: Other", "FileType: Template Definition File", "Version: 0 6 0"}), 1,
                      "expected \"ToolName: Dravon Quorvel\""},
        BadHeaderCase{"another file type",
                      CrlfLines({"ToolName: Dravon Quorvel", "FileType: Template", "Version: 0 6 0"}), 2,
                      "expected \"FileType: Template Definition File\""},
        BadHeaderCase{"an empty version",
                      CrlfLines({"ToolName: Dravon Quorvel", "FileType: Template Definition File", "Version:  "}), 3,
                      "expected a \"Version\" line with a value"},
        BadHeaderCase{"an empty line after the header", std::string(Header) + CrlfLines({"", "Template: a"}), 4,
                      "expected a \"Template\" line or the end of the file"}),
    testing_support::ByRowName());

// A name with a control character passes into file names and terminals raw, and a NUL
// ends a name early: check names each at its line.
TEST_F(CheckTest, ControlCharactersAndNulInNamesAreReportedAtTheirLine) {
    writeTemplate("simple/part.src", "text\n");
    writeTemplate("simple/pa\x1brt.src", "text\n");
    using namespace std::string_view_literals;
    writeCatalogue({
        "Template: t",                               // 4
        "Description: T",                            // 5
        "File: simple\\part.src a\tb.txt",            // 6
        "File: simple\\part.src bell\a.txt",          // 7
        "File: simple\\part.src nul\0.txt"sv,         // 8
        "File: simple\\pa\x1brt.src x.txt",           // 9
        "File: simple\\part.src cr.txt\r",            // 10
        "File: simple\\part.src fine.txt",             // 11
    });
    const std::string dat = catalogue().string();
    ProgramRun result = runWithCatalogue({"check"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              dat + ":6: generated name \"a\\x09b.txt\" holds a control character\n" +
              dat + ":7: generated name \"bell\\x07.txt\" holds a control character\n" +
              dat + ":8: generated name \"nul\\x00.txt\" holds a NUL byte, which ends the name after \"nul\"\n" +
              dat + ":9: template name \"simple\\pa\\x1brt.src\" holds a control character\n" +
              dat + ":10: generated name \"cr.txt\\x0d\" holds a control character\n");
}

// A template file that is a loop of links is named as one, not as missing.
TEST_F(CheckTest, ATemplateLinkLoopIsNamedAsALoop) {
    fs::create_directories(install() / "simple");
    // fs::create_symlink takes the target first. This makes a.src lead to b.src and the next line
    // makes b.src lead back to a.src, so resolving either never reaches a file.
    fs::create_symlink(install() / "simple" / "b.src", install() / "simple" / "a.src");
    fs::create_symlink(install() / "simple" / "a.src", install() / "simple" / "b.src");
    writeCatalogue({"Template: t", "Description: T", "File: simple\\a.src x.txt"});
    ProgramRun result = runWithCatalogue({"check"});
    EXPECT_EQ(result.exitStatus, 1);
    // The loop is reported at the File line that names a.src, with the installation path and
    // forward slashes.
    EXPECT_EQ(result.out, catalogue().string() + ":6: template file " + install().string() +
                              "/simple/a.src is a loop of symbolic links\n");
}

// Sample and Test lines are quorvel-gen's own: good ones pass, bad ones are named at their line.
TEST_F(CheckTest, SampleAndTestLinesAreKnownAndTheirFaultsReportedAtTheirLine) {
    writeTemplate("simple/part.src", "class %%partname%% {}\n");
    writeCatalogue({
        "Template: one",                                // 4
        "Description: First",                          // 5
        "File: simple\\part.src %%filename%%.src",      // 6
        "Sample: partname=Clock",                       // 7
        "Sample: flavour=",                             // 8
        "Sample: displayname=A = B",                    // 9
        "Test: test -f clock.src && grep -q Clock clock.src",  // 10
        "Sample: flavour",                              // 11
        "Sample: =Clock",                               // 12
        "Sample: uppercase=x",                          // 13
        "Sample: my name=x",                            // 14
        "Test:",                                        // 15
        "Test:  \t",                                    // 16
        "Sampel: partname=x",                           // 17
    });
    const std::string dat = catalogue().string();
    ProgramRun result = runWithCatalogue({"check"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              dat + ":11: Sample line \"flavour\" needs SYMBOL=VALUE; 'template test' cannot use it\n" +
              dat + ":12: Sample line \"=Clock\" names no symbol before its \"=\"\n" +
              dat + ":13: Sample line names \"uppercase\", which no marker can name (no \"%\", blank or control "
                    "character, and no name of six or more letters beginning with \"upper\" or \"lower\")\n" +
              dat + ":14: Sample line names \"my name\", which no marker can name (no \"%\", blank or control "
                    "character, and no name of six or more letters beginning with \"upper\" or \"lower\")\n" +
              dat + ":15: Test line names no command\n" +
              dat + ":16: Test line names no command\n" +
              dat + ":17: unknown keyword \"Sampel\"; the line is passed over\n");
}

}  // namespace
}  // namespace cli_testing
