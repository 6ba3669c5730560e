// The command line itself: version, help and every kind of usage error.
#include "cli/cli_fixture.h"

namespace cli_testing {
namespace {

using UsageTest = CliTest;

TEST_F(UsageTest, VersionAndHelpPrintOnStandardOutput) {
    ProgramRun version = run({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, "quorvel-gen (Quorvel) Beta 1\n");
    EXPECT_EQ(version.err, "");

    // --help wins over a command and its options.
    ProgramRun help = run({"generate", "--help", "--template", "0"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: quorvel-gen ")) << help.out;
    EXPECT_NE(help.out.find("--dry-run"), std::string::npos);
    EXPECT_EQ(help.err, "");
}

TEST_F(UsageTest, HelpAndVersionWinOverAnythingElseThatIsWellFormed) {
    const std::string help = "Usage: quorvel-gen ";
    const std::string version = "quorvel-gen (Quorvel) Beta 1\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string printed;  // the start of standard output
    };
    const Case cases[] = {
        {{"--help"}, help},  // no command
        {{"generate", "--help"}, help},  // no --template
        {{"list", "--dry-run", "--help"}, help},  // an option of another command
        {{"--version", "--help"}, help},
        {{"--version", "--catalogue", (sandbox.path() / "none.dat").string(), "check"}, version},
        {{"check", "--long", "--version"}, version},
        {{"--version", "generate", "--template", "7"}, version},
    };
    for (const auto& testCase : cases) {
        std::string shown;
        for (const auto& argument : testCase.arguments) shown += " " + argument;
        ProgramRun result = run(testCase.arguments);
        EXPECT_EQ(result.exitStatus, 0) << shown << "\n" << result.err;
        EXPECT_TRUE(result.out.starts_with(testCase.printed)) << shown << "\n" << result.out;
        EXPECT_EQ(result.err, "") << shown;
    }
}

TEST_F(UsageTest, UsageErrorsExitWith64AndTouchNothing) {
    writeCatalogue({"Template: a", "Description: Same", "Template: b", "Description: Same", "Template: c",
                    "Description: Other"});
    const std::string cat = catalogue().string();
    const std::string out = output().string();
    struct Case {
        std::vector<std::string> arguments;
        std::string complaint;
    };
    const Case cases[] = {
        {{}, "no command given"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"list", "extra"}, "unexpected argument 'extra'"},
        {{"list", "--bogus"}, "unrecognized option '--bogus'"},
        {{"list", "-x"}, "unrecognized option '-x'"},
        {{"list", "--catalogue"}, "option '--catalogue' needs a value"},
        {{"list", "--long=yes", "--catalogue", cat}, "option '--long' takes no value"},
        {{"list", "--dry-run", "--catalogue", cat}, "option '--dry-run' does not apply to 'list'"},
        {{"check", "--long", "--catalogue", cat}, "option '--long' does not apply to 'check'"},
        // Another command's option takes its value with it, before the command word as well.
        {{"list", "--template", "0", "--catalogue", cat}, "option '--template' does not apply to 'list'"},
        {{"--output", out, "check", "--catalogue", cat}, "option '--output' does not apply to 'check'"},
        {{"list", "generate", "--catalogue", cat}, "unexpected argument 'generate'"},
        {{"list", "--long=", "--catalogue", cat}, "option '--long' takes no value"},
        {{"list", "--catalogue="}, "option '--catalogue' needs a file name"},
        {{"list", "--catalogue", cat, "--", "--long"}, "unexpected argument '--long'"},
        {{"--catalogue", cat, "--", "list", "--long"}, "unexpected argument '--long'"},
        {{"--catalogue", cat, "--", "list", "extra"}, "unexpected argument 'extra'"},
        // --help and --version do not win over a line that is not well formed.
        {{"list", "--bogus", "--help"}, "unrecognized option '--bogus'"},
        {{"--help", "list", "extra"}, "unexpected argument 'extra'"},
        {{"--version", "generate", "--template", "2", "--set", "partname"},
         "option '--set' needs NAME=VALUE, not 'partname'"},
        {{"generate", "--catalogue", cat}, "'generate' needs --template"},
        {{"generate", "--catalogue", cat, "--template", "2", "--set", "partname"},
         "option '--set' needs NAME=VALUE, not 'partname'"},
        {{"generate", "--catalogue", cat, "--template", "2", "--set=", "--output", out},
         "option '--set' needs NAME=VALUE, not ''"},
        {{"generate", "--catalogue", cat, "--template", "2", "--set", "=value"},
         "option '--set' needs NAME=VALUE, not '=value'"},
        {{"generate", "--catalogue", cat, "--template", "2", "--set"}, "option '--set' needs a value"},
        {{"generate", "--catalogue", cat, "--template", "3", "--output", out}, "no template with index 3"},
        {{"generate", "--catalogue", cat, "--template=99999999999999999999", "--output", out},
         "no template with index 99999999999999999999"},
        {{"generate", "--catalogue", cat, "--template", "Missing", "--output", out},
         "no template is described as \"Missing\""},
        {{"generate", "--catalogue", cat, "--template", "Same", "--output", out},
         "templates 0, 1 are all described as \"Same\""},
        {{"generate", "--catalogue", cat, "--template", "2", "--profile", (sandbox.path() / "none.ini").string(),
          "--output", out},
         "none.ini: no such profile file"},
    };
    for (const auto& testCase : cases) {
        std::string shown;
        for (const auto& argument : testCase.arguments) shown += " " + argument;
        ProgramRun result = run(testCase.arguments);
        EXPECT_EQ(result.exitStatus, 64) << shown;
        EXPECT_NE(result.err.find(testCase.complaint), std::string::npos) << shown << "\n" << result.err;
        EXPECT_TRUE(result.err.starts_with("quorvel-gen: ")) << shown;
        EXPECT_EQ(result.out, "") << shown;
    }
    EXPECT_TRUE(Listing(output()).empty());
}

TEST_F(UsageTest, OptionsTakeTheirValueEitherWayAndDoubleDashEndsThem) {
    writeCatalogue({"Template: a", "Description: --odd", "Template: b", "Description: Plain"});
    // "=" and a separate value; options before or after the command.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--catalogue=" + catalogue().string(), "list"},
          std::vector<std::string>{"list", "--catalogue", catalogue().string()}}) {
        ProgramRun result = run(arguments);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.out, "0\t--odd\n1\tPlain\n");
    }
    // A command's option may stand before the command word; the last --catalogue counts.
    ProgramRun longListing = runWithCatalogue({"list", "--long"});
    ProgramRun longFirst = run({"--long", "--catalogue", (sandbox.path() / "none.dat").string(), "--catalogue",
                                catalogue().string(), "list"});
    EXPECT_EQ(longFirst.exitStatus, 0) << longFirst.err;
    EXPECT_EQ(longFirst.out, longListing.out);
    EXPECT_NE(longFirst.out, "0\t--odd\n1\tPlain\n");

    // A separate value is taken whatever it looks like, and "--" makes "list" the command.
    ProgramRun dashed = run({"--catalogue", catalogue().string(), "--", "list"});
    EXPECT_EQ(dashed.exitStatus, 0) << dashed.err;
    ProgramRun afterDashes = run({"--catalogue", catalogue().string(), "--", "--long"});
    EXPECT_EQ(afterDashes.exitStatus, 64);
    EXPECT_NE(afterDashes.err.find("unknown command '--long'"), std::string::npos) << afterDashes.err;

    ProgramRun byDescription = runWithCatalogue(Concat(
        {"generate", "--template", "--odd", "--output", output().string(), "--dry-run"}, PartArguments()));
    EXPECT_EQ(byDescription.exitStatus, 0) << byDescription.err;
    // "=" keeps a value that starts with "-" as well; the last --template counts.
    ProgramRun lastTemplate = runWithCatalogue(Concat(
        {"generate", "--template", "7", "--template=--odd", "--output", output().string(), "--dry-run"},
        PartArguments()));
    EXPECT_EQ(lastTemplate.exitStatus, 0) << lastTemplate.err;
}

}  // namespace
}  // namespace cli_testing
