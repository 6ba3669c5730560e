/*
 * Turns a planned file's checks, its expansion outcome or a subfolder failure into a FileFailure
 * that pairs the path to report with a message and, where known, the reason.
 */
#include "engine/planned_file_checks.h"

#include "host/files/file_system.h"
#include "host/files/write_refusal.h"
#include "resources/message_ids.h"

std::optional<FileFailure> PlannedFileRefusal(const PlannedFile& file, const ProtectedFiles& protectedFiles) {
    // Only the first failing check is reported, in this order, so a name that leaves its directory
    // is never reported as empty.
    if (!file.templateConfined) return FileFailure{file.templatePath, {MessageId::FileNameLeavesDirectory}};
    if (!file.generatedConfined) return FileFailure{file.generatedPath, {MessageId::FileNameLeavesDirectory}};
    if (file.generatedName.empty()) return FileFailure{file.templatePath, {MessageId::GeneratedNameEmpty}};
    if (file.generatedInRecordFolder) return FileFailure{file.generatedPath, {MessageId::GeneratedIntoRecordFolder}};
    if (protectedFiles.wouldReplace(file.generatedPath))
        return FileFailure{file.generatedPath, {MessageId::WouldReplaceCatalogueFile}};
    return std::nullopt;
}

FileFailure ExpansionFailure(const PlannedFile& file, const FileExpansionOutcome& outcome) {
    using Step = FileExpansionOutcome::Step;
    // Each step names the path that failed: the template for input steps, the generated file for
    // output steps.
    switch (outcome.step) {
        case Step::OpenInput: return {file.templatePath, {MessageId::TemplateFileNotOpened, outcome.reason}};
        case Step::ReadInput: return {file.templatePath, {MessageId::TemplateFileNotRead, outcome.reason}};
        case Step::CreateOutput: return {file.generatedPath, {MessageId::OutputFileNotOpened, outcome.reason}};
        // An outcome with no failed step falls through to the write failure as well.
        case Step::None:
        case Step::WriteOutput: break;
    }
    return {file.generatedPath, {MessageId::OutputFileNotWritten, outcome.reason}};
}

FileFailure FolderFailureOf(std::string_view componentDirectory, const PlannedFile& file,
                            const OpenedComponent::FolderFailure& failed) {
    // System errors are charged to the generated file. The program's own refusals are charged to
    // the folder, given as a full path under the component directory.
    if (failed.reason.category() != host::WriteRefusalCategory())
        return {file.generatedPath, {MessageId::OutputFileNotOpened, failed.reason}};
    return {host::JoinHostPath(componentDirectory, failed.folder), {MessageId::FileDirectoryNotUsed, failed.reason}};
}
