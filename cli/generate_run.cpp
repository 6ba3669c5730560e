#include "cli/generate_run.h"

#include "cli/dry_run.h"
#include "cli/exit_status.h"
#include "cli/generation_setup.h"
#include "cli/message_printer.h"
#include "messages/outcome_messages.h"

namespace cli {

int RunGenerateCommandLine(const CommandLine& line) {
    GenerationSetup setup;
    if (auto failed = setup.prepare(line)) return *failed;
    if (line.dryRun) return RunDryRun(setup);
    const GenerationResult result = RunGenerateCommand(setup.context());
    PrintMessageBox(GenerationBox(result));
    switch (result.status) {
        case GenerationResult::Status::Completed: return ExitSuccess;
        case GenerationResult::Status::FilesFailed: return ExitFilesFailed;
        case GenerationResult::Status::Refused: break;
    }
    return ExitRefused;
}

}  // namespace cli
