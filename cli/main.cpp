// quorvel-gen: the generator of the windowed program, driven from the command line.
#include "cli/check_command.h"
#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/generate_run.h"
#include "cli/list_command.h"
#include "cli/output.h"
#include "cli/status_command.h"
#include "cli/template_new_command.h"
#include "cli/template_test_command.h"
#include "cli/update_command.h"
#include "cli/usage_text.h"
#include "host/files/temporary_files.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace {

int RunCommandLine(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    cli::ParsedCommandLine parsed = cli::ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        cli::Complain(parsed.error);
        cli::Write(stderr, cli::TryHelpText());
        return cli::ExitUsage;
    }
    const cli::CommandLine& line = parsed.line;
    if (line.help) {
        cli::Write(stdout, cli::HelpText());
        return cli::ExitSuccess;
    }
    if (line.version) {
        cli::Write(stdout, cli::VersionText());
        return cli::ExitSuccess;
    }

    int status = cli::ExitUsage;
    switch (line.command) {
        case cli::Command::List: status = cli::RunListCommand(line); break;
        case cli::Command::Generate: status = cli::RunGenerateCommandLine(line); break;
        case cli::Command::Check: status = cli::RunCheckCommand(line); break;
        case cli::Command::Status: status = cli::RunStatusCommand(line); break;
        case cli::Command::Update: status = cli::RunUpdateCommand(line); break;
        case cli::Command::TemplateNew: status = cli::RunTemplateNewCommand(line); break;
        case cli::Command::TemplateTest: status = cli::RunTemplateTestCommand(line); break;
        case cli::Command::None: break;
    }
    return status;
}

// Standard output is where scripts take the results from: a write that failed (a full
// disk, a closed pipe reader) or a close that failed makes the run fail.
int FinishStandardOutput(int status) {
    bool failed = std::ferror(stdout) != 0;
    int reason = cli::StandardOutputError();
    errno = 0;
    if (std::fflush(stdout) != 0 && !failed) {
        failed = true;
        reason = errno;
    }
    errno = 0;
    if (std::fclose(stdout) != 0 && !failed) {
        failed = true;
        reason = errno;
    }
    if (!failed) return status;
    std::string text = "write error on standard output";
    if (reason != 0) text += ": " + std::generic_category().message(reason);
    cli::Complain(text);
    return status == cli::ExitUsage ? status : cli::ExitRefused;
}

// Messages that could not be written to standard error (a closed pipe, a full disk) are
// lost, so at least the exit status says the run did not go as a script would think.
int FinishStandardError(int status) {
    if (std::ferror(stderr) == 0 || status != cli::ExitSuccess) return status;
    return cli::ExitRefused;
}

}  // namespace

int main(int argc, char** argv) {
    // A reader that went away is a failed write, told by the exit status, not a death
    // by SIGPIPE after the files were generated.
    std::signal(SIGPIPE, SIG_IGN);
    // An interrupted run leaves no temporary file; an over-large file fails as a write.
    host::RemoveTemporariesOnInterrupt();
    try {
        return FinishStandardError(FinishStandardOutput(RunCommandLine(argc, argv)));
    } catch (const std::bad_alloc&) {
        // The last guard: the reason on one line, never an abort.
        cli::Complain(std::make_error_code(std::errc::not_enough_memory).message());
        return cli::ExitRefused;
    }
}
