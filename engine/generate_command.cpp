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

std::uint16_t DirectoryMessage(std::int32_t code) {
    switch (code) {
        case DIRECTORY_BAD_DRIVE: return MessageId::DriveNotValid;
        case DIRECTORY_BAD_PATH: return MessageId::DirectoryNotValid;
        case DIRECTORY_IS_FILE: return MessageId::DirectoryIsFile;
        default: return 0;
    }
}

}  // namespace

std::uint16_t CheckGenerationRequest(host::Environment* env, SymbolTable& symbols) {
    std::string_view partName = ValueOf(env, symbols, "partname");
    std::string_view fileName = ValueOf(env, symbols, "filename");
    const struct {
        std::string_view value;
        std::uint16_t messageId;
    } required[] = {
        {partName, MessageId::ClassNameRequired},
        {fileName, MessageId::ShortNameRequired},
        {ValueOf(env, symbols, "category"), MessageId::CategoryRequired},
        {ValueOf(env, symbols, "kind"), MessageId::KindRequired},
        {ValueOf(env, symbols, "displayname"), MessageId::DisplayNameRequired},
    };
    for (const auto& field : required)
        if (field.value.empty()) return field.messageId;
    if (HasBlank(partName)) return MessageId::ClassNameHasSpaces;
    if (HasBlank(fileName)) return MessageId::ShortNameHasSpaces;
    if (!NamesOneDirectory(fileName)) return MessageId::ShortNameNotOneDirectory;
    return DirectoryMessage(CheckDirectory(ValueOf(env, symbols, "outputpath")));
}

namespace {

std::string DefinitionPathOf(const GenerationContext& context) {
    if (!context.definitionPath.empty()) return context.definitionPath;
    return host::JoinHostPath(context.installDirectory, DefinitionFileName);
}

// The catalogue text for a step of a file's expansion that failed.
std::uint16_t ExpansionMessage(FileExpansionFailure::Step step) {
    switch (step) {
        case FileExpansionFailure::Step::OpenInput: return MessageId::TemplateFileNotOpened;
        case FileExpansionFailure::Step::ReadInput: return MessageId::TemplateFileNotRead;
        case FileExpansionFailure::Step::CreateOutput: return MessageId::OutputFileNotOpened;
        default: return MessageId::OutputFileNotWritten;
    }
}

bool BlamesTemplate(FileExpansionFailure::Step step) {
    return step == FileExpansionFailure::Step::OpenInput || step == FileExpansionFailure::Step::ReadInput;
}

// Why one planned file cannot be generated, or nothing when it was.
std::optional<FileFailure> GenerateOneFile(const GenerationContext& context, Generator& generator,
                                           const ProtectedFiles& protectedFiles, const PlannedFile& file) {
    if (!file.templateConfined) return FileFailure{file.templatePath, {MessageId::FileNameLeavesDirectory}};
    if (!file.generatedConfined) return FileFailure{file.generatedPath, {MessageId::FileNameLeavesDirectory}};
    if (file.generatedName.empty()) return FileFailure{file.templatePath, {MessageId::GeneratedNameEmpty}};
    if (protectedFiles.wouldReplace(file.generatedPath))
        return FileFailure{file.generatedPath, {MessageId::WouldReplaceCatalogueFile}};
    FileExpansionFailure failure;
    try {
        if (generator.GenerateFileFromFile(context.environment, file.templatePath, file.generatedPath,
                                           *context.symbols, failure) == GENERATE_OK)
            return std::nullopt;
    } catch (const std::bad_alloc&) {
        // The writer's new file is gone with it; the earlier one stays.
        failure = {FileExpansionFailure::Step::WriteOutput, std::make_error_code(std::errc::not_enough_memory)};
    }
    return FileFailure{BlamesTemplate(failure.step) ? file.templatePath : file.generatedPath,
                       {ExpansionMessage(failure.step), failure.reason}};
}

}  // namespace

int GenerateTemplateFiles(const GenerationContext& context, std::string_view templateDirectory,
                          std::string_view componentDirectory, std::vector<FileFailure>* failures) {
    const QuorvelTemplate* chosen = context.catalogue->at(context.selectedTemplate);
    if (!chosen) return 1;
    host::Environment* env = context.environment;
    // Known before anything is written, so no file of this run can hide one of them.
    const ProtectedFiles protectedFiles(env, *context.catalogue, *context.symbols, templateDirectory,
                                        DefinitionPathOf(context));
    Generator generator;
    int failed = 0;
    for (const PlannedFile& file :
         PlanTemplateFiles(env, *chosen, *context.symbols, templateDirectory, componentDirectory)) {
        if (auto failure = GenerateOneFile(context, generator, protectedFiles, file)) {
            ++failed;
            if (failures) failures->push_back(std::move(*failure));
        }
    }
    return failed;
}

std::string ComponentDirectoryOf(host::Environment* env, SymbolTable& symbols) {
    return ComponentDirectory(ValueOf(env, symbols, "outputpath"), ValueOf(env, symbols, "filename"));
}

namespace {

GenerationResult CheckAndGenerate(const GenerationContext& context) {
    GenerationResult result;
    host::Environment* env = context.environment;
    result.refusalId = CheckGenerationRequest(env, *context.symbols);
    if (result.refusalId == 0 && !context.catalogue->at(context.selectedTemplate))
        result.refusalId = MessageId::NoTemplateAvailable;
    if (result.refusalId != 0) return result;

    result.componentDirectory = ComponentDirectoryOf(env, *context.symbols);
    // An existing component directory is simply used again.
    host::CreateOneDirectory(result.componentDirectory);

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
