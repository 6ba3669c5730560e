// The command line itself: version, help and every kind of usage error.
#include "cli/cli_fixture.h"
#include "support/row_name.h"

#include <sys/stat.h>

namespace cli_testing {
namespace {

using UsageTest = CliTest;

TEST_F(UsageTest, VersionAndHelpPrintOnStandardOutput) {
    ProgramRun version = run({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    // The version line goes to standard output with exit 0 and nothing on standard error.
    EXPECT_EQ(version.out, "quorvel-gen (Quorvel) Beta 1\n");
    EXPECT_EQ(version.err, "");

    // --help wins over a command and its options.
    ProgramRun help = run({"generate", "--help", "--template", "0"});
    // Help succeeds even though generate lacks --output, and its text mentions the --dry-run
    // option.
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: quorvel-gen ")) << help.out;
    EXPECT_NE(help.out.find("--dry-run"), std::string::npos);
    EXPECT_EQ(help.err, "");
}

// What --help and --version print first on standard output.
struct InformationCase {
    const char* name;
    std::vector<std::string> arguments;
    // Only a prefix is compared, so the full help text may change freely.
    std::string printed;  // the start of standard output
};

class HelpAndVersionTest : public UsageTest, public ::testing::WithParamInterface<InformationCase> {};

// Each row's placeholders are filled, and the joined arguments are printed with any failure to
// name the row.
TEST_P(HelpAndVersionTest, WinOverAnythingElseThatIsWellFormed) {
    const InformationCase& testCase = GetParam();
    std::vector<std::string> arguments;
    for (const auto& argument : testCase.arguments)
        arguments.push_back(testing_support::FillPlaceholders(argument, {{"<sandbox>", sandbox.str()}}));
    std::string shown;
    // Each argument gets a leading space, so {"--help"} is shown as " --help".
    for (const auto& argument : arguments) shown += " " + argument;
    ProgramRun result = run(arguments);
    EXPECT_EQ(result.exitStatus, 0) << shown << "\n" << result.err;
    EXPECT_TRUE(result.out.starts_with(testCase.printed)) << shown << "\n" << result.out;
    EXPECT_EQ(result.err, "") << shown;
}

const std::string HelpStart = "Usage: quorvel-gen ";
const std::string VersionLine = "quorvel-gen (Quorvel) Beta 1\n";

// Help wins over a missing template, over an option foreign to the command, and over --version
// given before it. Version wins over a missing catalogue and over an index past the end, so
// neither is ever looked at.
INSTANTIATE_TEST_SUITE_P(
    Requests, HelpAndVersionTest,
    ::testing::Values(
        InformationCase{"help without a command", {"--help"}, HelpStart},
        InformationCase{"help with generate but no template", {"generate", "--help"}, HelpStart},
        InformationCase{"help with an option of another command", {"list", "--dry-run", "--help"}, HelpStart},
        InformationCase{"help after version", {"--version", "--help"}, HelpStart},
        InformationCase{"help with template but neither new nor test", {"template", "--help"}, HelpStart},
        InformationCase{"help with template new and an option of template test",
                        {"template", "new", "--keep", "--help"}, HelpStart},
        InformationCase{"version with a missing catalogue", {"--version", "--catalogue", "<sandbox>/none.dat", "check"},
                        VersionLine},
        InformationCase{"version with an option of another command", {"check", "--long", "--version"}, VersionLine},
        InformationCase{"version with a template past the end", {"--version", "generate", "--template", "7"},
                        VersionLine}),
    testing_support::ByRowName());

// Arguments are written with <catalogue> for the sandbox's catalogue, <out> for its output
// folder and <sandbox> for the sandbox itself.
struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string complaint;
};

class UsageErrorTest : public UsageTest, public ::testing::WithParamInterface<Case> {
protected:
    // Three templates: indices 0 and 1 share the description Same, and 2 is Other. So index 3 lies
    // past the end, and choosing Same is ambiguous.
    UsageErrorTest() {
        writeCatalogue({"Template: a", "Description: Same", "Template: b", "Description: Same", "Template: c",
                        "Description: Other"});
    }
};

// Every usage error exits with 64, starts standard error with the program name, prints nothing on
// standard output and creates nothing in the output folder.
TEST_P(UsageErrorTest, UsageErrorsExitWith64AndTouchNothing) {
    const Case& testCase = GetParam();
    std::vector<std::string> arguments;
    for (const auto& argument : testCase.arguments)
        arguments.push_back(testing_support::FillPlaceholders(
            argument, {{"<catalogue>", catalogue().string()}, {"<out>", output().string()}, {"<sandbox>", sandbox.str()}}));
    std::string shown;
    for (const auto& argument : arguments) shown += " " + argument;
    ProgramRun result = run(arguments);
    EXPECT_EQ(result.exitStatus, 64) << shown;
    EXPECT_NE(result.err.find(testCase.complaint), std::string::npos) << shown << "\n" << result.err;
    EXPECT_TRUE(result.err.starts_with("quorvel-gen: ")) << shown;
    EXPECT_EQ(result.out, "") << shown;
    EXPECT_TRUE(Listing(output()).empty());
}

// An option is checked against the command wherever it stands, even before the command word. After
// "--" every word is a plain argument. Help or version does not excuse a malformed line. An index
// too large for any number is reported as no such template, not as an overflow.
INSTANTIATE_TEST_SUITE_P(
    Errors, UsageErrorTest,
    ::testing::Values(
        Case{"no command", {}, "no command given"},
        Case{"an unknown command", {"frobnicate"}, "unknown command 'frobnicate'"},
        Case{"an extra argument", {"list", "extra"}, "unexpected argument 'extra'"},
        Case{"an unknown long option", {"list", "--bogus"}, "unrecognized option '--bogus'"},
        Case{"an unknown short option", {"list", "-x"}, "unrecognized option '-x'"},
        Case{"an option without its value", {"list", "--catalogue"}, "option '--catalogue' needs a value"},
        Case{"a value for a flag", {"list", "--long=yes", "--catalogue", "<catalogue>"}, "option '--long' takes no value"},
        Case{"an option of generate given to list", {"list", "--dry-run", "--catalogue", "<catalogue>"},
             "option '--dry-run' does not apply to 'list'"},
        Case{"an option of list given to check", {"check", "--long", "--catalogue", "<catalogue>"},
             "option '--long' does not apply to 'check'"},
        Case{"an option of generate with its value given to list",
             {"list", "--template", "0", "--catalogue", "<catalogue>"}, "option '--template' does not apply to 'list'"},
        Case{"an option of generate before the command word",
             {"--output", "<out>", "check", "--catalogue", "<catalogue>"}, "option '--output' does not apply to 'check'"},
        Case{"a second command word", {"list", "generate", "--catalogue", "<catalogue>"}, "unexpected argument 'generate'"},
        Case{"an empty value for a flag", {"list", "--long=", "--catalogue", "<catalogue>"},
             "option '--long' takes no value"},
        Case{"an empty file name", {"list", "--catalogue="}, "option '--catalogue' needs a file name"},
        Case{"an option after a double dash", {"list", "--catalogue", "<catalogue>", "--", "--long"},
             "unexpected argument '--long'"},
        Case{"an option after the command word that follows a double dash",
             {"--catalogue", "<catalogue>", "--", "list", "--long"}, "unexpected argument '--long'"},
        Case{"an extra word after a double dash", {"--catalogue", "<catalogue>", "--", "list", "extra"},
             "unexpected argument 'extra'"},
        Case{"help after an unknown option", {"list", "--bogus", "--help"}, "unrecognized option '--bogus'"},
        Case{"help before an extra word", {"--help", "list", "extra"}, "unexpected argument 'extra'"},
        Case{"version before a set without an equals sign",
             {"--version", "generate", "--template", "2", "--set", "partname"},
             "option '--set' needs NAME=VALUE, not 'partname'"},
        Case{"a set without its value", {"generate", "--catalogue", "<catalogue>", "--template", "2", "--set"},
             "option '--set' needs a value"},
        Case{"generate without a template", {"generate", "--catalogue", "<catalogue>"}, "'generate' needs --template"},
        Case{"a set without an equals sign", {"generate", "--catalogue", "<catalogue>", "--template", "2", "--set", "partname"},
             "option '--set' needs NAME=VALUE, not 'partname'"},
        Case{"an empty set", {"generate", "--catalogue", "<catalogue>", "--template", "2", "--set=", "--output", "<out>"},
             "option '--set' needs NAME=VALUE, not ''"},
        Case{"a set without a name", {"generate", "--catalogue", "<catalogue>", "--template", "2", "--set", "=value"},
             "option '--set' needs NAME=VALUE, not '=value'"},
        Case{"a template index past the end", {"generate", "--catalogue", "<catalogue>", "--template", "3", "--output", "<out>"},
             "no template with index 3"},
        Case{"a template index too large for a number",
             {"generate", "--catalogue", "<catalogue>", "--template=99999999999999999999", "--output", "<out>"},
             "no template with index 99999999999999999999"},
        Case{"a description no template has",
             {"generate", "--catalogue", "<catalogue>", "--template", "Missing", "--output", "<out>"},
             "no template is described as \"Missing\""},
        Case{"a description two templates share",
             {"generate", "--catalogue", "<catalogue>", "--template", "Same", "--output", "<out>"},
             "templates 0, 1 are all described as \"Same\""},
        Case{"a missing profile file",
             {"generate", "--catalogue", "<catalogue>", "--template", "2", "--profile", "<sandbox>/none.ini", "--output", "<out>"},
             "none.ini: no such profile file"},
        Case{"an on-edit that is neither merge nor replace",
             {"generate", "--catalogue", "<catalogue>", "--template", "2", "--on-edit", "keep", "--output", "<out>"},
             "option '--on-edit' needs 'merge' or 'replace', not 'keep'"},
        Case{"an option of generate given to update", {"update", "<out>", "--template", "0"},
             "option '--template' does not apply to 'update'"},
        Case{"an option of update given to generate",
             {"--diff", "generate", "--catalogue", "<catalogue>", "--template", "2", "--output", "<out>"},
             "option '--diff' does not apply to 'generate'"},
        Case{"update without its directory", {"update", "--dry-run"}, "'update' needs the component directory"},
        Case{"update with two directories", {"update", "<out>", "<sandbox>"}, "unexpected argument"},
        Case{"template without new or test", {"template"}, "'template' needs 'new' or 'test'"},
        Case{"template with another word", {"template", "make", "X"}, "unknown command 'template make'"},
        Case{"template new without a description", {"template", "new", "--from", "<sandbox>"},
             "'template new' needs the description"},
        Case{"template new without a project", {"template", "new", "Gadget"}, "'template new' needs --from DIR"},
        Case{"template new with two descriptions", {"template", "new", "A", "B", "--from", "<sandbox>"},
             "unexpected argument 'B'"},
        Case{"a replace without an equals sign", {"template", "new", "A", "--from", "<sandbox>", "--replace", "Gadget"},
             "option '--replace' needs TEXT=SYMBOL, not 'Gadget'"},
        Case{"a replace of the empty text", {"template", "new", "A", "--from", "<sandbox>", "--replace", "=partname"},
             "option '--replace' needs TEXT=SYMBOL, not '=partname'"},
        Case{"a replace without a symbol", {"template", "new", "A", "--from", "<sandbox>", "--replace", "Gadget="},
             "option '--replace' needs TEXT=SYMBOL, not 'Gadget='"},
        Case{"an empty exclude", {"template", "new", "A", "--from", "<sandbox>", "--exclude="},
             "option '--exclude' needs a pattern"},
        Case{"a catalogue for template new", {"--catalogue", "<catalogue>", "template", "new", "A", "--from", "<sandbox>"},
             "option '--catalogue' does not apply to 'template new'"},
        Case{"an option of template new given to template test", {"template", "test", "0", "--from", "<sandbox>"},
             "option '--from' does not apply to 'template test'"},
        Case{"an option of template test given to template new", {"--keep", "template", "new", "A", "--from", "<sandbox>"},
             "option '--keep' does not apply to 'template new'"},
        Case{"an option of template new given to generate",
             {"generate", "--catalogue", "<catalogue>", "--template", "2", "--exclude", "x"},
             "option '--exclude' does not apply to 'generate'"},
        Case{"template test without a template", {"template", "test", "--catalogue", "<catalogue>"},
             "'template test' needs the template"},
        Case{"template test of a template no one has", {"template", "test", "Missing", "--catalogue", "<catalogue>"},
             "no template is described as \"Missing\""},
        Case{"a profile that is a folder",
             {"generate", "--catalogue", "<catalogue>", "--template", "2", "--profile", "<sandbox>", "--output", "<out>"},
             ": cannot read the profile file: Is a directory"}),
    testing_support::ByRowName());

TEST_F(UsageTest, OptionsTakeTheirValueEitherWayAndDoubleDashEndsThem) {
    // A description starting with "--" shows how values that look like options are taken.
    writeCatalogue({"Template: a", "Description: --odd", "Template: b", "Description: Plain"});
    // "=" and a separate value; options before or after the command.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--catalogue=" + catalogue().string(), "list"},
          std::vector<std::string>{"list", "--catalogue", catalogue().string()}}) {
        // Both the "=" form and a separate value, before or after the command, list
        // "index<TAB>description" lines.
        ProgramRun result = run(arguments);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.out, "0\t--odd\n1\tPlain\n");
    }
    // A command's option may stand before the command word; the last --catalogue counts.
    ProgramRun longListing = runWithCatalogue({"list", "--long"});
    // --long stands before the command word, and the first --catalogue names a missing file. The
    // last one replaces it, so the run succeeds with the long listing.
    ProgramRun longFirst = run({"--long", "--catalogue", (sandbox.path() / "none.dat").string(), "--catalogue",
                                catalogue().string(), "list"});
    EXPECT_EQ(longFirst.exitStatus, 0) << longFirst.err;
    EXPECT_EQ(longFirst.out, longListing.out);
    EXPECT_NE(longFirst.out, "0\t--odd\n1\tPlain\n");

    // A separate value is taken whatever it looks like, and "--" makes "list" the command.
    ProgramRun dashed = run({"--catalogue", catalogue().string(), "--", "list"});
    // After "--", list is still taken as the command word.
    EXPECT_EQ(dashed.exitStatus, 0) << dashed.err;
    // After "--", "--long" fills the command word, so it is an unknown command rather than an
    // unrecognized option.
    ProgramRun afterDashes = run({"--catalogue", catalogue().string(), "--", "--long"});
    EXPECT_EQ(afterDashes.exitStatus, 64);
    EXPECT_NE(afterDashes.err.find("unknown command '--long'"), std::string::npos) << afterDashes.err;

    // The separate value "--odd" is taken as the template description even though it starts with
    // dashes. --dry-run keeps the output folder unwritten.
    ProgramRun byDescription = runWithCatalogue(Concat(
        {"generate", "--template", "--odd", "--output", output().string(), "--dry-run"}, PartArguments()));
    EXPECT_EQ(byDescription.exitStatus, 0) << byDescription.err;
    // "=" keeps a value that starts with "-" as well; the last --template counts.
    ProgramRun lastTemplate = runWithCatalogue(Concat(
        {"generate", "--template", "7", "--template=--odd", "--output", output().string(), "--dry-run"},
        PartArguments()));
    // Index 7 lies past the end of the two templates, but the later --template=--odd replaces it,
    // so the run succeeds.
    EXPECT_EQ(lastTemplate.exitStatus, 0) << lastTemplate.err;
}

}  // namespace
// Every profile that cannot be read says why, a loop of links as a loop.
TEST_F(UsageTest, AProfileThatCannotBeReadSaysWhy) {
    writeCatalogue({"Template: a", "Description: A"});
    // Two links pointing at each other cannot be resolved, which gives the loop case.
    fs::create_symlink(sandbox.path() / "loop-b.ini", sandbox.path() / "loop-a.ini");
    fs::create_symlink(sandbox.path() / "loop-a.ini", sandbox.path() / "loop-b.ini");
    // The FIFO exists and is readable but is not a regular file. If it cannot be made, the case
    // cannot be checked at all.
    ASSERT_EQ(::mkfifo((sandbox.path() / "fifo.ini").c_str(), 0600), 0);
    for (const auto& [file, reason] :
         {std::pair{std::string("loop-a.ini"), std::string("it is a loop of symbolic links")},
          std::pair{std::string("fifo.ini"), std::string("not a regular file")}}) {
        // An unreadable profile is a usage error, exit 64. The message names the file and then the
        // reason.
        ProgramRun result = runWithCatalogue({"generate", "--template", "0", "--profile",
                                              (sandbox.path() / file).string(), "--output", output().string()});
        EXPECT_EQ(result.exitStatus, 64) << file;
        EXPECT_NE(result.err.find(file + ": cannot read the profile file: "), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(reason), std::string::npos) << result.err;
    }
}

}  // namespace cli_testing
