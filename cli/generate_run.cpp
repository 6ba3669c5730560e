#include "cli/generate_run.h"

#include "cli/dry_run.h"
#include "cli/exit_status.h"
#include "cli/generation_setup.h"

namespace cli {

int RunGenerateCommandLine(const CommandLine& line) {
    GenerationSetup setup;
    if (auto failed = setup.prepare(line)) return *failed;
    if (line.dryRun) return RunDryRun(setup);
    // The command shows its own boxes: the refusal, the failed files or the success.
    switch (RunGenerateCommand(setup.context()).status) {
        case GenerationResult::Status::Completed: return ExitSuccess;
        case GenerationResult::Status::FilesFailed: return ExitFilesFailed;
        case GenerationResult::Status::Refused: break;
    }
    return ExitRefused;
}

}  // namespace cli
