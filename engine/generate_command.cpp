#include "engine/generate_command.h"

#include "catalogue/definition_file.h"
#include "engine/check_directory.h"
#include "engine/component_recording.h"
#include "engine/opened_component.h"
#include "engine/generate.h"
#include "engine/generation_plan.h"
#include "engine/protected_files.h"
#include "host/files/file_system.h"
#include "host/files/write_refusal.h"
#include "resources/message_ids.h"

#include <new>
#include <optional>
#include <variant>

namespace {

bool HasBlank(std::string_view text) { return text.find(' ') != std::string_view::npos; }

// The short name becomes exactly one directory inside the output directory.
bool NamesOneDirectory(std::string_view shortName) {
    if (shortName == "." || shortName == "..") return false;
    return shortName.find_first_of("\\/:") == std::string_view::npos;
}

}  // namespace

std::optional<Problem> CheckGenerationRequest(const GenerationContext& context) {
    std::string_view partName = context.value("partname");
    std::string_view fileName = context.value("filename");
    const struct {
        std::string_view value;
        std::uint16_t messageId;
    } required[] = {
        {partName, MessageId::ClassNameRequired},
        {fileName, MessageId::ShortNameRequired},
        {context.value("category"), MessageId::CategoryRequired},
        {context.value("kind"), MessageId::KindRequired},
        {context.value("displayname"), MessageId::DisplayNameRequired},
    };
    for (const auto& field : required)
        if (field.value.empty()) return Problem{field.messageId};
    if (HasBlank(partName)) return Problem{MessageId::ClassNameHasSpaces};
    if (HasBlank(fileName)) return Problem{MessageId::ShortNameHasSpaces};
    if (!NamesOneDirectory(fileName)) return Problem{MessageId::ShortNameNotOneDirectory};
    return DirectoryProblem(CheckDirectory(context.value("outputpath")));
}

namespace {

std::string DefinitionPathOf(const GenerationContext& context) {
    if (!context.definitionPath.empty()) return context.definitionPath;
    return host::JoinHostPath(context.installDirectory, DefinitionFileName);
}

// The file that failed and why, for a file's expansion that did not generate it: the
// one place the steps become messages.
FileFailure ExpansionFailure(const PlannedFile& file, const FileExpansionOutcome& outcome) {
    using Step = FileExpansionOutcome::Step;
    switch (outcome.step) {
        case Step::OpenInput: return {file.templatePath, {MessageId::TemplateFileNotOpened, outcome.reason}};
        case Step::ReadInput: return {file.templatePath, {MessageId::TemplateFileNotRead, outcome.reason}};
        case Step::CreateOutput: return {file.generatedPath, {MessageId::OutputFileNotOpened, outcome.reason}};
        case Step::None:
        case Step::WriteOutput: break;
    }
    return {file.generatedPath, {MessageId::OutputFileNotWritten, outcome.reason}};
}

// Up to this many files a run syncs each as it is written.
constexpr std::size_t SyncedOneByOne = 4;

// A file written and waiting for the run's one sync before it takes its place.
struct WrittenFile {
    RunFile* file;
    host::FileReplacement written;
};

// Why one planned file cannot be written, or nothing when it was; the written file joins
// those to be placed.
std::optional<FileFailure> WriteOneFile(const GenerationContext& context, Generator& generator,
                                        const ProtectedFiles& protectedFiles, OpenedComponent& component,
                                        RunFile& run, Generator::Placement placement,
                                        std::vector<WrittenFile>& written) {
    const PlannedFile& file = *run.planned;
    if (!file.templateConfined) return FileFailure{file.templatePath, {MessageId::FileNameLeavesDirectory}};
    if (!file.generatedConfined) return FileFailure{file.generatedPath, {MessageId::FileNameLeavesDirectory}};
    if (file.generatedName.empty()) return FileFailure{file.templatePath, {MessageId::GeneratedNameEmpty}};
    if (file.generatedInRecordFolder) return FileFailure{file.generatedPath, {MessageId::GeneratedIntoRecordFolder}};
    if (protectedFiles.wouldReplace(file.generatedPath))
        return FileFailure{file.generatedPath, {MessageId::WouldReplaceCatalogueFile}};
    auto place = component.placeOf(file.generatedName);
    if (auto* failed = std::get_if<OpenedComponent::FolderFailure>(&place)) {
        // A folder refused on purpose is named; one that is missing or no folder fails the
        // file as opening it would have.
        if (failed->reason.category() != host::WriteRefusalCategory())
            return FileFailure{file.generatedPath, {MessageId::OutputFileNotOpened, failed->reason}};
        const std::string folder = host::JoinHostPath(ComponentDirectoryOf(context), failed->folder);
        return FileFailure{folder, {MessageId::FileDirectoryNotUsed, failed->reason}};
    }
    const auto& [directory, name] = std::get<OpenedComponent::Place>(place);
    PreparedFile prepared;
    try {
        prepared = generator.PrepareFileFromFile(context.env, file.templatePath, *directory, name, *context.symbols,
                                                 *context.fileWrites, placement);
    } catch (const std::bad_alloc&) {
        // The writer's new file is gone with it; the earlier one stays.
        prepared.outcome = {FileExpansionOutcome::Step::WriteOutput, std::make_error_code(std::errc::not_enough_memory)};
    }
    if (!prepared.outcome.generated()) return ExpansionFailure(file, prepared.outcome);
    run.generated = true;
    run.templateFingerprint = std::move(prepared.templateFingerprint);
    run.permissions = prepared.templatePermissions;
    if (placement == Generator::Placement::AfterSync) written.push_back({&run, std::move(prepared.written)});
    return std::nullopt;
}

// Puts every written file in its place after one sync: a failed sync leaves every earlier
// file as it was.
void PlaceWrittenFiles(const OpenedComponent& component, host::FileWriteService& steps,
                       std::vector<WrittenFile>& written, std::vector<FileFailure>& failures) {
    if (written.empty()) return;
    steps.before(host::FileWriteService::Step::Sync);
    const std::error_code unsynced = host::SyncFileSystem(component.handle());
    for (WrittenFile& each : written) {
        std::error_code failed = unsynced;
        if (failed) {
            each.written.discard();
        } else {
            failed = each.written.place();
        }
        if (!failed) continue;
        each.file->generated = false;
        failures.push_back({each.file->planned->generatedPath, {MessageId::OutputFileNotWritten, failed}});
    }
}

// Expands every file of the chosen template into the open component directory; each file
// is attempted even after a failure. A file never replaces the definition file or a
// template file of the catalogue.
void GenerateTemplateFiles(const GenerationContext& context, OpenedComponent& component,
                           std::vector<FileFailure>& failures) {
    const QuorvelTemplate* chosen = context.catalogue->at(context.selectedTemplate);
    if (!chosen) return;
    // Known before anything is written, so no file of this run can hide one of them.
    const ProtectedFiles protectedFiles(context, context.installDirectory, DefinitionPathOf(context));
    Generator generator;
    const std::vector<PlannedFile> plan =
        PlanTemplateFiles(context, *chosen, context.installDirectory, ComponentDirectoryOf(context));
    // A sync of the whole file system waits for other programs' writes too; a sync per
    // file costs a flush of the device each. A few files are synced one by one, many at once.
    const auto placement = plan.size() <= SyncedOneByOne ? Generator::Placement::Now : Generator::Placement::AfterSync;
    std::vector<RunFile> runs(plan.size());
    std::vector<WrittenFile> written;
    written.reserve(plan.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        runs[i].planned = &plan[i];
        if (auto failure = WriteOneFile(context, generator, protectedFiles, component, runs[i], placement, written))
            failures.push_back(std::move(*failure));
    }
    PlaceWrittenFiles(component, *context.fileWrites, written, failures);
    // Last, so that an interrupted run leaves the earlier record, which still describes
    // every file it did not get to.
    if (std::error_code unrecorded = RecordRun(context, DefinitionPathOf(context), component, runs))
        failures.push_back({RecordPathOf(ComponentDirectoryOf(context)), {MessageId::RecordNotWritten, unrecorded}});
}

}  // namespace

std::string ComponentDirectoryOf(const GenerationContext& context) {
    return ComponentDirectory(context.value("outputpath"), context.value("filename"));
}

namespace {

// Makes the settings' own output directory (one level) when it is the one chosen and is
// missing; whatever stands in the way, the directory check then reports.
void MakeDefaultOutputDirectory(const GenerationContext& context) {
    const std::string_view output = context.value("outputpath");
    if (context.defaultOutputDirectory.empty() || output != context.defaultOutputDirectory) return;
    host::CreateOneDirectory(output);
}

GenerationResult CheckAndGenerate(const GenerationContext& context) {
    GenerationResult result;
    MakeDefaultOutputDirectory(context);
    std::optional<Problem> refusal = CheckGenerationRequest(context);
    if (!refusal && !context.catalogue->at(context.selectedTemplate)) refusal = Problem{MessageId::NoTemplateAvailable};
    if (refusal) {
        result.refusal = *refusal;
        return result;
    }

    result.componentDirectory = ComponentDirectoryOf(context);
    // An existing component directory is simply used again. One that cannot be made or may
    // not be used is the one failure: every file would only fail after it, saying less.
    auto component = OpenedComponent::Open(context.value("outputpath"), context.value("filename"));
    if (auto* refused = std::get_if<Problem>(&component)) {
        result.failures.push_back({result.componentDirectory, *refused});
        result.status = GenerationResult::Status::FilesFailed;
        return result;
    }
    GenerateTemplateFiles(context, std::get<OpenedComponent>(component), result.failures);
    result.status =
        result.failures.empty() ? GenerationResult::Status::Completed : GenerationResult::Status::FilesFailed;
    return result;
}

}  // namespace

GenerationResult RunGenerateCommand(const GenerationContext& context) {
    try {
        return CheckAndGenerate(context);
    } catch (const std::bad_alloc&) {
        // Nothing may escape into the caller's event handling; every writer discarded its
        // unfinished file while the stack unwound.
        GenerationResult result;
        result.status = GenerationResult::Status::FilesFailed;
        result.stoppedBy = std::make_error_code(std::errc::not_enough_memory);
        return result;
    }
}
