// What scripts rely on (issue 17): the catalogue beyond 65,535 templates, the compiler
// rule on the final value, write errors on standard output, a dry run that predicts
// every failure of the real run, check's findings, messages that name the thing, and
// the part fields' limits.
#include "cli/cli_fixture.h"
#include "support/row_name.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace cli_testing {
namespace {

using testing_support::ReadBytes;
using testing_support::WriteBytes;

// Sets the immutable flag on a path for as long as it lives; ok() is false where the
// file system or the privileges do not allow it.
class Immutable {
public:
    // Runs chattr through the shell with its errors discarded; ok_ records whether setting the
    // flag succeeded.
    explicit Immutable(const fs::path& path) : path_(path) {
        ok_ = std::system(("chattr +i '" + path_.string() + "' 2>/dev/null").c_str()) == 0;
    }
    // Clears the flag only when it was set, so the sandbox can be removed afterwards.
    ~Immutable() {
        if (ok_) std::system(("chattr -i '" + path_.string() + "'").c_str());
    }
    bool ok() const { return ok_; }

private:
    fs::path path_;
    bool ok_ = false;
};

// The template prints the class name, compiler and runtime library, the three values the compiler
// rule decides.
class ScriptTrustTest : public CliTest {
protected:
    ScriptTrustTest() { writeTemplate("simple/part.src", "%%partname%% %%compiler%% %%runtimelib%%\n"); }

    // --output is appended after the test's own arguments and --dry-run last, so every run writes
    // into output().
    std::vector<std::string> generate(std::vector<std::string> extra, bool dryRun = false) const {
        auto arguments = Concat(Concat({"generate", "--template", "0"}, PartArguments()), extra);
        arguments.insert(arguments.end(), {"--output", output().string()});
        if (dryRun) arguments.push_back("--dry-run");
        return arguments;
    }

    // The component directory: the output folder plus the short name, mypart.
    std::string component() const { return (output() / "mypart").string(); }

    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

// --- Wrong results -------------------------------------------------------------------

TEST_F(ScriptTrustTest, MoreThan65535TemplatesAreUsedAfterTheWarningAndCheckReportsIt) {
    std::string body(Header);
    // i runs from 0 to 65535 inclusive: 65,536 templates, one more than the limit, each taking two
    // lines.
    for (unsigned i = 0; i <= 65535; ++i) body += "Template: t\r\nDescription: d" + std::to_string(i) + "\r\n";
    WriteBytes(catalogue(), body);
    // The Template line of the 65,536th template: three header lines, then two lines per template,
    // so 3 + 2 × 65535 + 1 = 131074.
    const std::string line = std::to_string(3 + 2 * 65535 + 1);
    const std::string message = catalogue().string() + ":" + line +
                                ": Template file (QUORVEL.DAT) lists more than 65535 templates.  Only the first "
                                "65535 are loaded.";

    // list still succeeds, but it writes the finding on standard error with the Error prefix and
    // lists only the first 65,535 templates.
    ProgramRun list = runWithCatalogue({"list"});
    EXPECT_EQ(list.exitStatus, 0) << list.err;
    EXPECT_EQ(list.err, "quorvel-gen: Error: " + message + "\n");
    // 65,535 lines, indices 0 to 65534; the last template, d65535, is not listed.
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 65535);
    EXPECT_TRUE(Has(list.out, "65534\td65534\n"));
    EXPECT_FALSE(Has(list.out, "d65535"));

    // check reports the same finding on standard output and fails with status 1.
    ProgramRun check = runWithCatalogue({"check"});
    EXPECT_EQ(check.exitStatus, 1);
    EXPECT_TRUE(Has(check.out, message + "\n")) << check.out.substr(0, 400);

    // --template picks the last loaded template by its description, d65534, and the dry run
    // succeeds.
    ProgramRun generate = runWithCatalogue({"generate", "--template", "d65534", "--dry-run", "--set", "partname=P",
                                            "--set", "filename=p", "--set", "category=c", "--set", "kind=k", "--set",
                                            "displayname=D", "--output", output().string()});
    EXPECT_EQ(generate.exitStatus, 0) << generate.err;
}

// extra holds the case's --set arguments, generated the file's expected content, and warns whether
// the unknown-compiler warning must appear.
struct CompilerCase {
    const char* name;
    std::vector<std::string> extra;
    std::string generated;
    bool warns;
};

// A profile that names tamsincc300, which the command line may override.
class CompilerRuleTest : public ScriptTrustTest, public ::testing::WithParamInterface<CompilerCase> {
protected:
    // Every case uses a one-pair template and a profile that names tamsincc300.
    CompilerRuleTest() {
        writeCatalogue({"Template: t", "Description: T", "File: simple\\part.src %%filename%%.src"});
        WriteBytes(profile, "[Quorvel]\nCompiler=tamsincc300\n");
    }
    const fs::path profile = sandbox.path() / "profile.ini";
};

// The runtime library follows whichever compiler remains after the profile and every --set are
// applied; an explicit runtimelib is kept in either order.
TEST_P(CompilerRuleTest, TheCompilerRuleRunsOnTheFinalCompilerValue) {
    const CompilerCase& testCase = GetParam();
    auto extra = testCase.extra;
    // --profile comes after the --set arguments, yet the --set values still win over the profile.
    extra.insert(extra.end(), {"--profile", profile.string()});
    ProgramRun result = runWithCatalogue(generate(extra));
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(ReadBytes(output() / "mypart" / "mypart.src"), testCase.generated);
    EXPECT_EQ(Has(result.err, "quorvel-gen: warning: compiler \"gcc\" is neither \"kelvocc201\" (Dravon Kelvo "
                              "2.x) nor \"tamsincc300\" (Dravon Tamsin 3.0); its runtime library is taken to "
                              "be \"TAMSRT30.LIB\"\n"),
              testCase.warns)
        << result.err;
}

// The two orders of runtimelib and compiler give the same file, so the compiler's library does not
// replace an explicit runtimelib in either order.
INSTANTIATE_TEST_SUITE_P(
    Compilers, CompilerRuleTest,
    ::testing::Values(
        CompilerCase{"kelvocc201 takes its own library", {"--set", "compiler=kelvocc201"},
                     "MyPart kelvocc201 KELVORTS.LIB\n", false},
        CompilerCase{"a runtime library set after the compiler",
                     {"--set", "compiler=kelvocc201", "--set", "runtimelib=MINE.LIB"}, "MyPart kelvocc201 MINE.LIB\n",
                     false},
        CompilerCase{"a runtime library set before the compiler",
                     {"--set", "runtimelib=MINE.LIB", "--set", "compiler=kelvocc201"}, "MyPart kelvocc201 MINE.LIB\n",
                     false},
        CompilerCase{"tamsincc300 takes its own library", {"--set", "compiler=tamsincc300"},
                     "MyPart tamsincc300 TAMSRT30.LIB\n", false},
        CompilerCase{"an unknown compiler warns", {"--set", "compiler=gcc"}, "MyPart gcc TAMSRT30.LIB\n", true}),
    testing_support::ByRowName());

// Compiler names are compared with case: KELVOCC201 from the profile is taken as unknown and draws
// the warning.
TEST_F(CompilerRuleTest, TheCompilerRuleRunsOnTheProfilesCompilerToo) {
    WriteBytes(profile, "[Quorvel]\nCompiler=KELVOCC201\n");
    ProgramRun result = runWithCatalogue(generate({"--profile", profile.string()}));
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(Has(result.err, "warning: compiler \"KELVOCC201\" is neither")) << result.err;
}

// Every write to /dev/full fails with ENOSPC; exec makes the program's status the status bash
// returns.
TEST_F(ScriptTrustTest, AFailedWriteOnStandardOutputIsAnError) {
    // The unknown keyword gives check a line to write.
    writeCatalogue({"Template: t", "Description: T", "File: simple\\part.src %%filename%%.src", "Fiel: x"});
    // Each command has something to write on standard output: the listings, check's finding on the
    // misspelled keyword, the help and the version.
    for (const std::string command : {"list", "list --long", "check", "--help", "--version"}) {
        // Inside bash -c, $0 and $1 are the program and the catalogue passed after the script.
        ProgramRun result = runProgram("/bin/bash", {"-c", "exec \"$0\" --catalogue \"$1\" " + command + " >/dev/full",
                                                     StagedProgram.string(), catalogue().string()});
        EXPECT_EQ(result.exitStatus, 1) << command;
        EXPECT_EQ(result.err, "quorvel-gen: write error on standard output: No space left on device\n") << command;
    }
    // A dry run also writes on standard output, and a failed write there is an error as well.
    ProgramRun dry = runProgram("/bin/bash", {"-c", "exec \"$0\" --catalogue \"$1\" generate --template 0 "
                                                    "--set partname=P --set filename=p --set category=c --set kind=k "
                                                    "--set displayname=D --output \"$2\" --dry-run >/dev/full",
                                              StagedProgram.string(), catalogue().string(), output().string()});
    EXPECT_EQ(dry.exitStatus, 1);
    EXPECT_TRUE(Has(dry.err, "write error on standard output")) << dry.err;
}

// Standard error a pipe whose reader is gone: the run does its work and says by its exit
// status that its messages were lost, rather than dying of SIGPIPE.
TEST_F(ScriptTrustTest, AClosedPipeOnStandardErrorIsAFailedRunNotADeath) {
    writeCatalogue({"Template: t", "Description: T", "File: simple\\part.src %%filename%%.src"});
    // The pipe's read end is closed before the program starts, so writes to standard error fail;
    // subprocess reports a death by signal as a negative return code.
    const std::string script =
        "import os, subprocess, sys\n"
        "read, write = os.pipe()\n"
        "os.close(read)\n"
        "run = subprocess.run(sys.argv[1:], stderr=write, stdout=subprocess.DEVNULL)\n"
        "print(run.returncode)\n";
    // The unknown --set name is warned of on standard error.
    ProgramRun result = runProgram(
        "/usr/bin/python3", {"-c", script, StagedProgram.string(), "--catalogue", catalogue().string(), "generate",
                             "--template", "0", "--set", "partname=MyPart", "--set", "filename=mypart", "--set",
                             "category=c", "--set", "kind=k", "--set", "displayname=D", "--set", "nosuchsymbol=1",
                             "--output", output().string()});
    // This checks python's own exit; the program's status is what the script prints.
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // 1 means the program exited with status 1 and was not killed by a signal.
    EXPECT_EQ(result.out, "1\n") << "the exit status, or minus the signal that ended the run";
    // The file is generated even though the warning could not be delivered.
    EXPECT_EQ(ReadBytes(output() / "mypart" / "mypart.src"), "MyPart tamsincc300 TAMSRT30.LIB\n");
}

// The dry run and the real run must agree on every one of these.
struct Prediction {
    int exitStatus;
    std::string dryRunWarning;
};

// Each test sets up one obstacle, and the dry run goes first so that both runs meet the same
// state.
class DryRunPredictionTest : public ScriptTrustTest {
protected:
    // The real run's one failure when the component directory cannot be made.
    std::string NotCreated(const std::string& reason) const {
        return component() + "\nCould not create the component directory.  No file was generated.\n" + reason + "\n";
    }

    // The dry run must name the obstacle as a warning and exit with the real run's status; the
    // real run must report generatedFailure on standard error.
    void expectAgreement(const Prediction& expected, const std::string& generatedFailure) {
        ProgramRun dry = runWithCatalogue(generate({}, true));
        EXPECT_EQ(dry.exitStatus, expected.exitStatus) << dry.err;
        EXPECT_TRUE(Has(dry.err, "quorvel-gen: warning: " + expected.dryRunWarning + "\n")) << dry.err;
        ProgramRun real = runWithCatalogue(generate({}));
        EXPECT_EQ(real.exitStatus, expected.exitStatus) << real.err;
        EXPECT_TRUE(Has(real.err, generatedFailure)) << real.err;
    }
};

TEST_F(DryRunPredictionTest, AnImmutableOutputDirectory) {
    writeCatalogue({"Template: t", "File: simple\\part.src a.txt"});
    // With the output folder immutable, the component directory cannot be made, even by root.
    Immutable flag(output());
    if (!flag.ok()) GTEST_SKIP() << "chattr +i is not possible here";
    expectAgreement({2, "the output directory " + output().string() +
                            " cannot be written (Operation not permitted), so the component directory cannot be "
                            "created"},
                    NotCreated("Operation not permitted"));
    // The dry run also names each file that would have had no directory to go into.
    ProgramRun dry = runWithCatalogue(generate({}, true));
    EXPECT_TRUE(Has(dry.err, component() + "/a.txt has no directory to go into; it would not be generated"));
}

TEST_F(DryRunPredictionTest, AnOutputDirectoryWithoutWritePermission) {
    // Root ignores the mode bits, so the obstacle would not hold.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    writeCatalogue({"Template: t", "File: simple\\part.src a.txt"});
    // Read and search only, no write.
    fs::permissions(output(), fs::perms::owner_read | fs::perms::owner_exec);
    expectAgreement({2, "the output directory " + output().string() +
                            " cannot be written (Permission denied), so the component directory cannot be created"},
                    NotCreated("Permission denied"));
    // Restores write permission so the sandbox can be removed.
    fs::permissions(output(), fs::perms::owner_all);
}

TEST_F(DryRunPredictionTest, ATargetThatCannotBeReplaced) {
    writeCatalogue({"Template: t", "File: simple\\part.src a.txt"});
    // a.txt exists before the run; with its directory immutable, the dry run blames the directory
    // refusing new files, not the file.
    WriteBytes(output() / "mypart" / "a.txt", "kept");
    Immutable flag(output() / "mypart");
    if (!flag.ok()) GTEST_SKIP() << "chattr +i is not possible here";
    expectAgreement({2, component() + "/a.txt cannot be written: the component directory " + component() +
                            " refuses new files (Operation not permitted); it would not be generated"},
                    component() + "/a.txt\n");
    // The existing file keeps its content.
    EXPECT_EQ(ReadBytes(output() / "mypart" / "a.txt"), "kept");
}

TEST_F(DryRunPredictionTest, AComponentDirectoryThatIsALinkIsNeverFollowed) {
    writeCatalogue({"Template: t", "File: simple\\part.src a.txt"});
    // elsewhere is a real folder; nowhere does not exist.
    fs::create_directory(sandbox.path() / "elsewhere");
    // Dangling, or leading to a folder: either way nothing goes through it.
    for (const char* target : {"nowhere", "elsewhere"}) {
        // Removes the link left by the previous pass; fs::remove deletes the link itself, not its
        // target.
        fs::remove(output() / "mypart");
        fs::create_symlink(sandbox.path() / target, output() / "mypart");
        expectAgreement({2, component() + " is a symbolic link, which is not followed, so no file would be generated"},
                        component() + "\nThe component directory was not used.  No file was generated.\n"
                                      "Is a symbolic link, which is not followed\n");
        // The dangling link's target is never created, and the real folder receives nothing.
        EXPECT_FALSE(fs::exists(sandbox.path() / "nowhere"));
        EXPECT_TRUE(fs::is_empty(sandbox.path() / "elsewhere")) << target;
    }
}

// All three File lines expand to mypart.src: %%filename%% gives mypart, the second is literal, and
// lower(partname) turns MyPart into mypart.
TEST_F(DryRunPredictionTest, TwoPairsWhoseNamesCoincideOnlyAfterExpansion) {
    writeTemplate("simple/other.src", "other\n");
    writeCatalogue({"Template: t", "File: simple\\part.src %%filename%%.src", "File: simple\\other.src mypart.src",
                    "File: simple\\part.src %%lower(partname)%%.src"});
    const std::string dat = catalogue().string();
    ProgramRun dry = runWithCatalogue(generate({}, true));
    // The dry run warns of both later lines and exits 2 without creating anything.
    EXPECT_EQ(dry.exitStatus, 2) << dry.err;
    EXPECT_TRUE(Has(dry.err, "quorvel-gen: warning: " + component() + "/mypart.src is written already by the File "
                             "line 5 (" + dat + ":6 names it again); it would not be generated\n"))
        << dry.err;
    EXPECT_TRUE(Has(dry.err, "(" + dat + ":7 names it again)")) << dry.err;
    EXPECT_TRUE(Listing(output()).empty());

    ProgramRun real = runWithCatalogue(generate({}));
    EXPECT_EQ(real.exitStatus, 2);
    EXPECT_EQ(real.err, "quorvel-gen: Error: These component source files could not be generated:\n\n" +
                            component() + "/mypart.src\n" + dat +
                            ":6: this File line writes the same file as the File line 5; it is not generated a "
                            "second time\n\n" +
                            component() + "/mypart.src\n" + dat +
                            ":7: this File line writes the same file as the File line 5; it is not generated a "
                            "second time\n");
    // The first pair's file, not the last one's.
    EXPECT_EQ(ReadBytes(output() / "mypart" / "mypart.src"), "MyPart tamsincc300 TAMSRT30.LIB\n");
}

// --- check ---------------------------------------------------------------------------

TEST_F(ScriptTrustTest, CheckReportsTheMistakesAuthorsMake) {
    // Markers that differ from a program symbol only in case are warned of; %%Custom%% draws no
    // finding.
    writeTemplate("simple/case.src", "%%PartName%% %%UPPER(partname)%% %%partname%% %%Custom%%\n");
    // The trailing numbers are catalogue lines, counting three header lines before the first
    // Template.
    writeCatalogue({
        "Template: one",                                  // 4
        "Description: Same",                              // 5
        "Description: Same",                              // 6
        "Text: a",                                        // 7
        "Text: b",                                        // 8
        "ParentClass: A",                                 // 9
        "ParentClass: B",                                 // 10
        "ParentFileName: a",                              // 11
        "ParentFileName: b",                              // 12
        "File: simple\\part.src sub\\%%filename%%.src",   // 13
        "Template: two",                                  // 14
        "Description: Same",                              // 15
        "File: simple\\case.src %%FileName%%.src",        // 16
        "Template: three",                                // 17
        "Template: four",                                 // 18
        "Description: Four",                              // 19
    });
    const std::string dat = catalogue().string();
    const std::string caseFile = install().string() + "/simple/case.src";
    ProgramRun result = runWithCatalogue({"check"});
    // Status 1 comes from the errors; warnings alone leave 0, as the next test shows.
    EXPECT_EQ(result.exitStatus, 1);
    // Repeated fields come first, then the subfolder error, then the case warnings for the
    // catalogue and the template file, then the per-template findings.
    EXPECT_EQ(result.out,
              dat + ":6: second Description line of the template; it replaces the one of line 5\n" +
              dat + ":8: second Text line of the template; it replaces the one of line 7\n" +
              dat + ":10: second ParentClass line of the template; it replaces the one of line 9\n" +
              dat + ":12: second ParentFileName line of the template; it replaces the one of line 11\n" +
              dat + ":13: generated name \"sub\\%%filename%%.src\" lies in the subfolder \"sub\", which generating "
                    "never creates; generating it fails\n" +
              dat + ":16: warning: marker %%FileName%% names no symbol the program sets; symbols are "
                    "case-sensitive: %%filename%%?\n" +
              caseFile + ":1: warning: marker %%PartName%% names no symbol the program sets; symbols are "
                         "case-sensitive: %%partname%%?\n" +
              caseFile + ":1: warning: marker %%UPPER(partname)%% names no symbol the program sets; symbols are "
                         "case-sensitive: %%upper(partname)%%?\n" +
              dat + ":15: description \"Same\" is already that of the template described at line 6; --template "
                    "cannot choose either by its description\n" +
              dat + ":17: template \"three\" has no Description line, so the list shows it without a name\n" +
              dat + ":17: template \"three\" has no File line, so it generates nothing\n" +
              dat + ":18: template \"four\" has no File line, so it generates nothing\n");
}

TEST_F(ScriptTrustTest, WarningsAloneLeaveCheckSuccessful) {
    // The only finding is a warning, so check succeeds while still printing it.
    writeTemplate("simple/case.src", "%%Author%%\n");
    writeCatalogue({"Template: one", "Description: One", "File: simple\\case.src x.src"});
    ProgramRun result = runWithCatalogue({"check"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, install().string() + "/simple/case.src:1: warning: marker %%Author%% names no symbol the "
                                               "program sets; symbols are case-sensitive: %%author%%?\n");
}

// --- Messages that name the thing ----------------------------------------------------

TEST_F(ScriptTrustTest, AHeaderWithAByteOrderMarkSaysSoWithTheFileAndLine) {
    // The byte-order mark comes before the header's first line.
    WriteBytes(catalogue(), "\xEF\xBB\xBF" + std::string(Header) + "Template: t\r\n");
    const std::string expected = catalogue().string() +
                                 ":1: Template file (QUORVEL.DAT) contains invalid content. (expected \"ToolName: "
                                 "Dravon Quorvel\"; the line starts with a byte-order mark (bytes EF BB BF), which "
                                 "must be removed)";
    // list and generate report it on standard error with the Error prefix and status 1; check
    // prints the bare finding on standard output.
    ProgramRun list = runWithCatalogue({"list"});
    EXPECT_EQ(list.exitStatus, 1);
    EXPECT_EQ(list.err, "quorvel-gen: Error: " + expected + "\n");
    ProgramRun generate = runWithCatalogue({"generate", "--template", "0"});
    EXPECT_EQ(generate.exitStatus, 1);
    EXPECT_EQ(generate.err, "quorvel-gen: Error: " + expected + "\n");
    ProgramRun check = runWithCatalogue({"check"});
    EXPECT_EQ(check.out, expected + "\n");
}

// Template t uses its declared Symbol and the program's own symbols; template u uses greeting and
// Colour.
TEST_F(ScriptTrustTest, ASetThatNoTemplateUsesIsWarnedOf) {
    writeTemplate("other/x.src", "%%greeting%% %%Colour%%\n");
    writeCatalogue({"Template: t", "Description: T", "File: simple\\part.src %%filename%%.src", "Symbol: declared x",
                    "Template: u", "Description: U", "File: other\\x.src x.src"});
    // Author is a wrong-case author, colour a wrong-case Colour, and nobody is unknown; greeting,
    // declared and author are used and draw no warning, and the warnings leave the dry run's
    // status at 0.
    ProgramRun result = runWithCatalogue(generate({"--set", "Author=Ada", "--set", "greeting=hi", "--set", "declared=1",
                                                   "--set", "colour=red", "--set", "nobody=1", "--set", "author=Ada"},
                                                  true));
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err,
              "quorvel-gen: warning: --set Author: no template uses the symbol \"Author\" and the program does not "
              "set it; symbols are case-sensitive: \"Author\" is not \"author\"\n"
              "quorvel-gen: warning: --set colour: no template uses the symbol \"colour\" and the program does not "
              "set it; symbols are case-sensitive: \"colour\" is not \"Colour\"\n"
              "quorvel-gen: warning: --set nobody: no template uses the symbol \"nobody\" and the program does not "
              "set it\n");
}

// --- Field limits ----------------------------------------------------------------------

struct FieldLimitCase {
    const char* name;
    std::string assignment;
    std::string refusal;  // empty: accepted
};

class FieldLimitTest : public ScriptTrustTest, public ::testing::WithParamInterface<FieldLimitCase> {};

// Each case runs as a dry run and then as a real run, each in a freshly emptied output folder; a
// refusal must exit 1 with the message and leave the folder empty.
TEST_P(FieldLimitTest, GenerateAppliesTheWindowsFieldLimits) {
    const FieldLimitCase& testCase = GetParam();
    writeCatalogue({"Template: t", "Description: T", "File: simple\\part.src %%filename%%.src"});
    for (bool dryRun : {true, false}) {
        // Removes whatever the dry run or a previous pass left.
        fs::remove_all(output());
        fs::create_directories(output());
        ProgramRun result = runWithCatalogue(generate({"--set", testCase.assignment}, dryRun));
        if (testCase.refusal.empty()) {
            EXPECT_EQ(result.exitStatus, 0) << testCase.assignment << "\n" << result.err;
        } else {
            EXPECT_EQ(result.exitStatus, 1) << testCase.assignment;
            EXPECT_EQ(result.err, "quorvel-gen: Error: " + testCase.refusal + "\n");
            EXPECT_TRUE(Listing(output()).empty());
        }
    }
}

// Exactly the class-name limit; one more character is refused.
const std::string Forty(40, 'x');

// Trailing tabs and blanks count as characters: 39 c plus two tabs makes 41 and is refused, while
// 38 d plus a tab and a blank makes 40 and is accepted.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldLimitTest,
    ::testing::Values(
        FieldLimitCase{"a class name of 40", "partname=" + Forty, ""},
        FieldLimitCase{"a class name of 41", "partname=" + Forty + "y",
                       "Class name may hold at most 40 characters, not 41 (--set partname=...)"},
        FieldLimitCase{"a short name of 8", "filename=abcdefgh", ""},
        FieldLimitCase{"a short name of 9", "filename=abcdefghi",
                       "Short name may hold at most 8 characters, not 9 (--set filename=...)"},
        FieldLimitCase{"a short name of 3 characters in 5 bytes", "filename=\xC3\xA9t\xC3\xA9", ""},
        FieldLimitCase{"a category of 41 ending in tabs", "category=" + std::string(39, 'c') + "\t\t",
                       "Category may hold at most 40 characters, not 41 (--set category=...)"},
        FieldLimitCase{"a kind of 41", "kind=" + std::string(41, 'k'),
                       "Kind may hold at most 40 characters, not 41 (--set kind=...)"},
        FieldLimitCase{"a display name of 40 ending in blanks", "displayname=" + std::string(38, 'd') + "\t ", ""},
        FieldLimitCase{"a display name of 41 ending in a tab", "displayname=" + std::string(40, 'd') + "\t",
                       "Display name may hold at most 40 characters, not 41 (--set displayname=...)"}),
    testing_support::ByRowName());

}  // namespace
}  // namespace cli_testing
