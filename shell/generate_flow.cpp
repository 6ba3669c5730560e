/*
 * Runs Generate for the main window and decides whether to ask first. A request that
 * CheckGenerationRequest refuses goes straight to GenerateCommand, so its usual refusal box shows.
 * Otherwise EditsInTheWay lists the generated files the user has changed, and only a non-empty
 * list brings the Merge, Replace or Cancel question. Replace first keeps the user's versions
 * through KeepUserVersions, then generates, and tells the user about the kept copies in the same
 * box.
 */
#include "shell/generate_flow.h"

#include "engine/component_update.h"
#include "engine/edits_in_the_way.h"
#include "engine/generate_command.h"
#include "messages/changed_files_messages.h"
#include "messages/outcome_messages.h"

std::optional<Problem> RunGenerateFlow(ProcessState& state, host::MessageBoxService& boxes) {
    const GenerationContext context = GenerationContextOf(state);
    // A request the checks refuse is told as always, before any question.
    if (CheckGenerationRequest(context)) {
        const GenerationResult result = GenerateCommand(state);
        ShowGenerationResult(boxes, result);
        // Only a refused run returns its problem; the main window uses its message id to move the
        // focus to the field at fault.
        if (result.status == GenerationResult::Status::Refused) return result.refusal;
        return std::nullopt;
    }
    const std::vector<RecordedFileStatus> changed = EditsInTheWay(context);
    if (changed.empty()) {
        ShowGenerationResult(boxes, GenerateCommand(state));
        return std::nullopt;
    }

    const std::string component = ComponentDirectoryOf(context);
    // The box's answer is cast to a choice; any value other than Merge or Replace falls to the
    // default and writes nothing.
    switch (static_cast<ChangedFilesChoice>(boxes.show(ChangedFilesBox(component, changed)))) {
        // Merge runs the update command instead of Generate and reports only through the merge
        // box.
        case ChangedFilesChoice::Merge: boxes.show(MergeBox(RunUpdateCommand(context))); return std::nullopt;
        case ChangedFilesChoice::Replace: break;
        case ChangedFilesChoice::Cancel:
        default: return std::nullopt;
    }
    std::vector<std::string> names;
    // Only the names of the changed files are passed on to be kept.
    for (const RecordedFileStatus& file : changed) names.push_back(file.name);
    host::Result<std::string> kept = KeepUserVersions(component, names, ReplacementStamp());
    if (!kept) {
        // Without the user's versions safe, nothing is replaced.
        boxes.show(ProblemBox({MessageId::FilesNotGenerated, kept.error()}));
        return std::nullopt;
    }
    host::MessageBoxRequest box = GenerationBox(GenerateCommand(state));
    // What KeepUserVersions returned is added to the generation box itself, so the user sees one
    // box for the whole replace.
    TellKeptVersions(box, *kept);
    boxes.show(box);
    return std::nullopt;
}
