#include "engine/generate_command.h"

#include "catalogue/definition_file.h"
#include "engine/check_directory.h"
#include "engine/generate.h"
#include "engine/generation_plan.h"
#include "engine/protected_files.h"
#include "host/files/file_system.h"
#include "resources/message_ids.h"

#include <new>
#include <optional>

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

// Why one planned file cannot be generated, or nothing when it was.
std::optional<FileFailure> GenerateOneFile(const GenerationContext& context, Generator& generator,
                                           const ProtectedFiles& protectedFiles, const PlannedFile& file) {
    if (!file.templateConfined) return FileFailure{file.templatePath, {MessageId::FileNameLeavesDirectory}};
    if (!file.generatedConfined) return FileFailure{file.generatedPath, {MessageId::FileNameLeavesDirectory}};
    if (file.generatedName.empty()) return FileFailure{file.templatePath, {MessageId::GeneratedNameEmpty}};
    if (protectedFiles.wouldReplace(file.generatedPath))
        return FileFailure{file.generatedPath, {MessageId::WouldReplaceCatalogueFile}};
    FileExpansionOutcome outcome;
    try {
        outcome = generator.GenerateFileFromFile(context.env, file.templatePath, file.generatedPath, *context.symbols,
                                                 *context.fileWrites);
    } catch (const std::bad_alloc&) {
        // The writer's new file is gone with it; the earlier one stays.
        outcome = {FileExpansionOutcome::Step::WriteOutput, std::make_error_code(std::errc::not_enough_memory)};
    }
    if (outcome.generated()) return std::nullopt;
    return ExpansionFailure(file, outcome);
}

}  // namespace

int GenerateTemplateFiles(const GenerationContext& context, std::string_view templateDirectory,
                          std::string_view componentDirectory, std::vector<FileFailure>* failures) {
    const QuorvelTemplate* chosen = context.catalogue->at(context.selectedTemplate);
    if (!chosen) return 1;
    // Known before anything is written, so no file of this run can hide one of them.
    const ProtectedFiles protectedFiles(context, templateDirectory, DefinitionPathOf(context));
    Generator generator;
    int failed = 0;
    for (const PlannedFile& file : PlanTemplateFiles(context, *chosen, templateDirectory, componentDirectory)) {
        if (auto failure = GenerateOneFile(context, generator, protectedFiles, file)) {
            ++failed;
            if (failures) failures->push_back(std::move(*failure));
        }
    }
    return failed;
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

// Why the component directory cannot be made, or nothing when it was made or is there
// as a directory already.
std::error_code ComponentDirectoryRefusal(const std::string& componentDirectory) {
    std::error_code made = host::CreateOneDirectory(componentDirectory);
    if (made != std::errc::file_exists) return made;
    auto info = host::QueryPathInfo(componentDirectory);
    if (info && info->isDirectory()) return {};
    return info ? made : info.error();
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
    // An existing component directory is simply used again. One that cannot be made is
    // the one failure: every file would only fail after it, saying less.
    if (std::error_code refused = ComponentDirectoryRefusal(result.componentDirectory)) {
        result.failures.push_back({result.componentDirectory, {MessageId::ComponentDirectoryNotCreated, refused}});
        result.status = GenerationResult::Status::FilesFailed;
        return result;
    }

    const bool failed =
        GenerateTemplateFiles(context, context.installDirectory, result.componentDirectory, &result.failures) != 0;
    result.status = failed ? GenerationResult::Status::FilesFailed : GenerationResult::Status::Completed;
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
