// quorvel-gen: the generator of the windowed program, driven from the command line.
#include "cli/check_command.h"
#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/generate_run.h"
#include "cli/list_command.h"
#include "cli/message_printer.h"
#include "cli/output.h"
#include "cli/usage_text.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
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

    cli::MessagePrinter printer;
    host::SetMessageBoxService(&printer);
    int status = cli::ExitUsage;
    switch (line.command) {
        case cli::Command::List: status = cli::RunListCommand(line); break;
        case cli::Command::Generate: status = cli::RunGenerateCommandLine(line); break;
        case cli::Command::Check: status = cli::RunCheckCommand(line); break;
        case cli::Command::None: break;
    }
    host::SetMessageBoxService(nullptr);
    return status;
}
