#include "engine/generate_command.h"

#include "catalogue/definition_file.h"
#include "engine/check_directory.h"
#include "engine/component_recording.h"
#include "engine/opened_component.h"
#include "engine/generate.h"
#include "engine/generation_plan.h"
#include "engine/planned_file_checks.h"
#include "engine/protected_files.h"
#include "engine/written_files.h"
#include "host/files/file_system.h"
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


// Why one planned file cannot be written, or nothing when it was; the written file joins
// those to be placed.
std::optional<FileFailure> WriteOneFile(const GenerationContext& context, Generator& generator,
                                        const ProtectedFiles& protectedFiles, OpenedComponent& component,
                                        RunFile& run, Generator::Placement placement,
                                        std::vector<WrittenFile>& written) {
    const PlannedFile& file = *run.planned;
    if (auto refused = PlannedFileRefusal(file, protectedFiles)) return refused;
    auto place = component.placeOf(file.generatedName);
    if (auto* failed = std::get_if<OpenedComponent::FolderFailure>(&place))
        return FolderFailureOf(ComponentDirectoryOf(context), file, *failed);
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

std::string DefinitionPathOf(const GenerationContext& context) {
    if (!context.definitionPath.empty()) return context.definitionPath;
    return host::JoinHostPath(context.installDirectory, DefinitionFileName);
}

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
