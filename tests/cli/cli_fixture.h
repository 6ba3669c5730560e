// A sandbox for running quorvel-gen: its own home and configuration folders, an
// installation folder with a catalogue and templates, and an output folder.
#pragma once

#include "cli/program_run.h"
#include "support/definition_file_header.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace cli_testing {

namespace fs = std::filesystem;

inline const fs::path StagedProgram = fs::path(QUORVEL_STAGE_DIR) / "quorvel-gen";

inline const std::string& Header = testing_support::DefinitionFileHeader;

// Lines joined with CRLF, each ended by one.
inline std::string CrlfLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (auto line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

class CliTest : public ::testing::Test {
protected:
    CliTest() {
        fs::create_directories(home());
        fs::create_directories(config());
        fs::create_directories(output());
    }

    fs::path home() const { return sandbox.path() / "home"; }
    fs::path config() const { return sandbox.path() / "config"; }
    fs::path install() const { return sandbox.path() / "install"; }
    fs::path output() const { return sandbox.path() / "out"; }
    fs::path catalogue() const { return install() / "QUORVEL.DAT"; }

    // The catalogue: the header, then the given lines.
    void writeCatalogue(std::initializer_list<std::string_view> body) const {
        testing_support::WriteBytes(catalogue(), std::string(Header) + CrlfLines(body));
    }

    void writeTemplate(std::string_view name, std::string_view bytes) const {
        testing_support::WriteBytes(install() / name, bytes);
    }

    // What every run of the program is given: the sandbox's own home and configuration.
    std::vector<std::string> environment() const {
        return {"HOME=" + home().string(), "XDG_CONFIG_HOME=" + config().string(), "PATH=/usr/bin:/bin",
                "LANG=C.UTF-8"};
    }

    ProgramRun runProgram(const fs::path& program, const std::vector<std::string>& arguments) const {
        return RunProgram(program, arguments, environment(), sandbox.path() / "run");
    }

    ProgramRun run(const std::vector<std::string>& arguments) const { return runProgram(StagedProgram, arguments); }

    // Runs with --catalogue naming the sandbox's catalogue.
    ProgramRun runWithCatalogue(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"--catalogue", catalogue().string()});
        return run(arguments);
    }

    // Every entry below the folder, relative to it, but for what is inside a component's
    // record folder (.quorvel), which the record's own tests look at.
    static std::vector<std::string> Listing(const fs::path& folder) {
        std::vector<std::string> names;
        for (auto entry = fs::recursive_directory_iterator(folder); entry != fs::recursive_directory_iterator();
             ++entry) {
            if (entry->path().filename() == ".quorvel") {
                entry.disable_recursion_pending();
                continue;
            }
            names.push_back(fs::relative(entry->path(), folder).string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    testing_support::TempDir sandbox;
};

// The five part symbols that every generation needs, for component "mypart".
inline std::vector<std::string> PartArguments() {
    return {"--set", "partname=MyPart", "--set",       "filename=mypart", "--set",
            "category=Utility", "--set", "kind=Drawing", "--set",         "displayname=My Part"};
}

inline std::vector<std::string> Concat(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace cli_testing
