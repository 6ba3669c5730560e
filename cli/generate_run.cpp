/*
 * Runs generate from the command line. Preparing the setup can end the run with an exit status;
 * after that, --dry-run branches off and a refused request stops. Then File lines that would write
 * a target a second time are removed from the chosen template's list in place, so that generation
 * sees the shortened list. Files the user has edited are handled as --on-edit says before anything
 * is written. When pairs were removed, the result is reported in one error box that lists them,
 * and the run exits with 2.
 */
#include "cli/generate_run.h"

#include "cli/dry_run.h"
#include "cli/exit_status.h"
#include "cli/generation_setup.h"
#include "cli/message_printer.h"
#include "cli/output.h"
#include "cli/repeated_targets.h"
#include "cli/request_checks.h"
#include "cli/update_report.h"
#include "engine/component_update.h"
#include "engine/edits_in_the_way.h"
#include "host/files/file_system.h"
#include "messages/outcome_messages.h"
#include "resources/message_ids.h"

namespace cli {
namespace {

struct RepeatedPair {
    std::string generatedPath;
    unsigned line = 0;
    unsigned earlierLine = 0;
};

// Takes the pairs that would write a file again out of the chosen template's list, so
// that the run writes each file once, from its first pair.
std::vector<RepeatedPair> TakeOutRepeatedPairs(GenerationSetup& setup) {
    // The plan is built from the list before anything is removed, so the indexes in each
    // RepeatedTarget refer to positions in that original list.
    const GenerationContext context = setup.context();
    std::vector<PlannedFile> plan =
        PlanTemplateFiles(context, setup.chosen(), setup.source.directory, ComponentDirectoryOf(context));
    std::vector<RepeatedTarget> repeated = FindRepeatedTargets(plan);
    if (repeated.empty()) return {};

    // This is the same entry that chosen() returns; removing nodes from it changes what the later
    // generation run iterates.
    Dravon_LinkedList* files = setup.catalogue.at(setup.selected)->_get_files(context.env);
    std::vector<const TemplateFile*> pairs;
    for (auto* node = files->getFirst(context.env); node; node = files->getNext(context.env))
        pairs.push_back(static_cast<const TemplateFile*>(node->_get_object(context.env)));
    // The lines are collected before any node is removed, while pairs and the plan still line up
    // index for index.
    std::vector<RepeatedPair> taken;
    for (const RepeatedTarget& target : repeated)
        taken.push_back({plan[target.index].generatedPath, setup.lineOf(pairs[target.index]),
                         setup.lineOf(pairs[target.earlier])});
    // From the back, so that the indexes before stay right.
    for (auto it = repeated.rbegin(); it != repeated.rend(); ++it) {
        auto* node = files->getFirst(context.env);
        // Example: for repeated indexes 2 and 4, index 4 is removed first and index 2 stays where
        // it was; removing 2 first would move the old index 4 to 3. Stopping on a null node means
        // an index past the end removes nothing.
        for (std::size_t i = 0; i < it->index && node; ++i) node = files->getNext(context.env);
        // removeNode takes no node, so it acts on the node that the cursor reached through
        // getFirst and getNext.
        if (node) files->removeNode(context.env);
    }
    return taken;
}

// Files the user changed since the component was generated are never replaced silently:
// the run stops before writing, merges the template into them, or keeps the user's
// versions aside and goes on. The exit status when the run ends here.
std::optional<int> HandleEdits(const GenerationContext& context, OnEdit onEdit) {
    const std::vector<RecordedFileStatus> edits = EditsInTheWay(context);
    // When there are no edited files, generation goes ahead as usual.
    if (edits.empty()) return std::nullopt;
    const std::string component = ComponentDirectoryOf(context);
    switch (onEdit) {
        case OnEdit::Stop:
            for (const RecordedFileStatus& file : edits)
                Complain(DisplayPath(host::JoinHostPath(component, file.name)) + ": " +
                         std::string(StateWord(file.state)) + " since it was generated");
            Complain("nothing was generated; --on-edit merge brings the template's changes into your edits, "
                     "--on-edit replace generates over them and keeps your versions under " +
                     DisplayPath(host::JoinHostPath(component, RecordFolderName)));
            return ExitFilesFailed;
        // Merge hands the whole run to the update command, and the update's report decides the
        // exit status; generation does not run here.
        case OnEdit::Merge: return ReportUpdate(RunUpdateCommand(context));
        case OnEdit::Replace: break;
    }
    std::vector<std::string> names;
    for (const RecordedFileStatus& file : edits) names.push_back(file.name);
    // With Replace, the user's versions are set aside under a stamped name before anything is
    // generated; if that fails, the run stops with 2 and nothing has been written.
    host::Result<std::string> kept = KeepUserVersions(component, names, ReplacementStamp());
    if (!kept) {
        Complain("your versions of the changed files could not be kept (" + kept.describe() +
                 "); nothing was generated");
        return ExitFilesFailed;
    }
    Write(stdout, "your versions of the changed files are in " + Printable(DisplayPath(*kept)) + "\n");
    // No value means the caller goes on to generate over the edited files.
    return std::nullopt;
}

}  // namespace

int RunGenerateCommandLine(const CommandLine& line) {
    GenerationSetup setup;
    // prepare has already reported its failure; only the exit status is passed on here.
    if (auto failed = setup.prepare(line)) return *failed;
    if (line.dryRun) return RunDryRun(setup);
    if (ReportRefusal(setup.context())) return ExitRefused;

    const std::vector<RepeatedPair> repeated = TakeOutRepeatedPairs(setup);
    if (auto handled = HandleEdits(setup.context(), line.onEdit)) return *handled;
    const GenerationResult result = RunGenerateCommand(setup.context());
    // The usual box is used when nothing was removed, or when the run was stopped or refused; the
    // extra report of removed pairs is only for a run that actually went through.
    if (repeated.empty() || result.stoppedBy || result.status == GenerationResult::Status::Refused) {
        PrintMessageBox(GenerationBox(result));
    } else {
        // When no file failed, the text starts from the FilesNotGenerated message. Each removed
        // pair is then appended, and the exit status is 2 even if every remaining file was
        // generated.
        std::string text = result.failures.empty() ? MessageCatalogueText(MessageId::FilesNotGenerated)
                                                   : DescribeFileFailures(result.failures);
        const std::string catalogue = DisplayPath(setup.source.path);
        for (const RepeatedPair& pair : repeated)
            text += "\n\n" + DisplayPath(pair.generatedPath) + "\n" + catalogue + ":" + std::to_string(pair.line) +
                    ": this File line writes the same file as the File line " + std::to_string(pair.earlierLine) +
                    "; it is not generated a second time";
        PrintMessageBox(CatalogueBox(MessageId::Error, text, ErrorStyle));
        return ExitFilesFailed;
    }
    switch (result.status) {
        case GenerationResult::Status::Completed: return ExitSuccess;
        case GenerationResult::Status::FilesFailed: return ExitFilesFailed;
        case GenerationResult::Status::Refused: break;
    }
    // Refused falls through to this line and exits with 1.
    return ExitRefused;
}

}  // namespace cli
