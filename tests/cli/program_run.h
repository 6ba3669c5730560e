// Runs a program the way a script would: given arguments, a fixed environment, standard
// output and error captured, standard input an open pipe that never delivers anything.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace cli_testing {

struct ProgramRun {
    int exitStatus = -1;  // -1 when the program did not exit normally
    bool timedOut = false;
    std::string out;
    std::string err;
};

// environment holds "NAME=value" entries; the sanitizers' option variables of this
// process are passed on as well. Output goes through files in scratch.
ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, const std::filesystem::path& scratch);

}  // namespace cli_testing
