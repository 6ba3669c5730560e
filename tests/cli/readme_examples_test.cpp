// Every example of the README's "Command line: quorvel-gen" section, taken from README.md
// when the test runs and run as written by bash, in order, against the sample catalogue
// installed beside the staged program, in a home of its own.
#include "cli/cli_fixture.h"

#include <fstream>
#include <set>

namespace cli_testing {
namespace {

// The indented lines of the section, each continued line ("\" at its end) joined to the next.
std::vector<std::string> CommandLineExamples(const fs::path& readme) {
    std::ifstream in(readme);
    std::vector<std::string> examples;
    std::string line;
    bool inSection = false;
    std::string pending;
    while (std::getline(in, line)) {
        if (line.starts_with("## ")) {
            if (inSection) break;
            inSection = line == "## Command line: quorvel-gen";
            continue;
        }
        if (!inSection) continue;
        if (!pending.empty()) {
            pending += "\n" + line;
        } else if (line.starts_with("    ") && line.find_first_not_of(' ') != std::string::npos) {
            pending = line.substr(4);
        } else {
            continue;
        }
        if (pending.ends_with("\\")) continue;
        examples.push_back(pending);
        pending.clear();
    }
    return examples;
}

using ReadmeExamplesTest = CliTest;

TEST_F(ReadmeExamplesTest, EveryCommandLineExampleRunsAsWritten) {
    const std::vector<std::string> examples = CommandLineExamples(QUORVEL_README);
    ASSERT_GE(examples.size(), 5u) << "the README's quorvel-gen section lost its examples";
    std::set<std::string> commands;
    for (const std::string& example : examples) {
        ProgramRun result = RunProgram("/bin/bash", {"-c", "set -e -o pipefail\n" + example},
                                       {"HOME=" + home().string(), "XDG_CONFIG_HOME=" + config().string(),
                                        "PATH=" + StagedProgram.parent_path().string() + ":/usr/bin:/bin",
                                        "LANG=C.UTF-8"},
                                       sandbox.path() / "run");
        EXPECT_EQ(result.exitStatus, 0) << example << "\n" << result.out << result.err;
        EXPECT_EQ(result.err.find("quorvel-gen: warning: --set"), std::string::npos) << example << "\n" << result.err;
        for (const char* command : {"list", "check", "generate"})
            if (example.find("quorvel-gen " + std::string(command)) != std::string::npos) commands.insert(command);
    }
    EXPECT_EQ(commands, (std::set<std::string>{"check", "generate", "list"}));
    // The generate example made the component the guide describes.
    EXPECT_TRUE(fs::exists(home() / "parts" / "mypart" / "mypart.idl"));
}

}  // namespace
}  // namespace cli_testing
