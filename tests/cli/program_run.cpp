/*
 * Starts a program with posix_spawn, sending standard output and error to files in scratch and
 * giving it the read end of a pipe as standard input. It then polls for the program's exit until a
 * deadline and reads both files back. The exit status is filled in only on a normal exit; on
 * timeout the program is killed and timedOut is set.
 */
#include "cli/program_run.h"

#include "support/temp_dir.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cli_testing {
namespace {

// Generous: only a program stuck on its standard input comes near it.
constexpr auto Deadline = std::chrono::seconds(60);

// Builds the null-terminated pointer array posix_spawn expects; the pointers stay valid only while
// texts is not changed.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, const std::filesystem::path& scratch) {
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = environment;
    for (const char* passed : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* value = std::getenv(passed)) envp.push_back(std::string(passed) + "=" + value);

    std::filesystem::create_directories(scratch);
    const std::string outFile = (scratch / "stdout").string();
    const std::string errFile = (scratch / "stderr").string();

    int input[2];
    // Both ends are close-on-exec; the dup2 onto descriptor 0 gives the child the read end as
    // standard input while the write end stays out of the child.
    if (::pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    // O_TRUNC empties files left by an earlier run in the same scratch folder.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    auto argvPointers = PointersTo(argv);
    auto envPointers = PointersTo(envp);
    pid_t pid = 0;
    // posix_spawn does no PATH search, so program must be a path.
    int spawned = ::posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    if (spawned != 0) {
        ::close(input[1]);
        throw std::runtime_error("cannot start " + argv[0]);
    }

    ProgramRun run;
    int status = 0;
    auto giveUp = std::chrono::steady_clock::now() + Deadline;
    // The write end stays open while the program runs: a read of standard input would block.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > giveUp) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            run.timedOut = true;
            break;
        }
        // Polling in 2 ms steps keeps the deadline checkable without a blocking wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::close(input[1]);
    // A signal or a timeout leaves exitStatus at -1.
    if (!run.timedOut && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    run.out = testing_support::ReadBytes(outFile);
    run.err = testing_support::ReadBytes(errFile);
    return run;
}

}  // namespace cli_testing
