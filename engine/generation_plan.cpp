/*
 * Turns the chosen template's file list into planned files, each name expanded by the marker
 * language against the run's symbols and joined to its directory. Nothing is opened or written
 * here. Each plan entry also records whether its names stay below their directories and whether
 * the generated name falls in the record folder, and the writing step refuses a file on those
 * flags.
 */
#include "engine/generation_plan.h"

#include "engine/generate.h"
#include "host/files/file_system.h"

bool IsConfinedName(std::string_view name) {
    if (host::HasDriveSpecification(name)) return false;
    if (!name.empty() && host::IsHostSeparator(name.front())) return false;
    std::size_t start = 0;
    // The loop runs through the part after a trailing separator too, so "a\.." is split into "a"
    // and "..", and the name is refused.
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !host::IsHostSeparator(name[end])) ++end;
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool IsInRecordFolder(std::string_view generatedName) {
    std::size_t start = 0;
    while (start <= generatedName.size()) {
        std::size_t end = start;
        while (end < generatedName.size() && !host::IsHostSeparator(generatedName[end])) ++end;
        const std::string_view part = generatedName.substr(start, end - start);
        // "." and empty parts stay in the same folder; the first real part decides.
        if (!part.empty() && part != ".") return part == RecordFolderName;
        start = end + 1;
    }
    // An empty name, or one made only of "." and empty parts, is not in the record folder.
    return false;
}

std::string ComponentDirectory(std::string_view outputDirectory, std::string_view shortName) {
    return host::JoinHostPath(outputDirectory, shortName);
}

std::vector<PlannedFile> PlanTemplateFiles(const GenerationContext& context, const QuorvelTemplate& chosen,
                                           std::string_view templateDirectory, std::string_view componentDirectory) {
    std::vector<PlannedFile> plan;
    Generator generator;
    // Template names are always joined with a "\" of their own.
    std::string templatePrefix = std::string(templateDirectory) + "\\";
    Dravon_LinkedList* files = chosen._get_files(context.env);
    for (auto* node = files->getFirst(context.env); node; node = files->getNext(context.env)) {
        auto* file = static_cast<TemplateFile*>(node->_get_object(context.env));
        PlannedFile planned;
        // The result code is not checked, since expanding one string into another always returns
        // GENERATE_OK.
        generator.GenerateStringFromString(context.env, file->_get_inputFile(context.env), planned.templateName,
                                           *context.symbols);
        generator.GenerateStringFromString(context.env, file->_get_outputFile(context.env), planned.generatedName,
                                           *context.symbols);
        planned.templatePath = templatePrefix + planned.templateName;
        planned.generatedPath = host::JoinHostPath(componentDirectory, planned.generatedName);
        planned.templateConfined = IsConfinedName(planned.templateName);
        planned.generatedConfined = IsConfinedName(planned.generatedName);
        planned.generatedInRecordFolder = IsInRecordFolder(planned.generatedName);
        plan.push_back(std::move(planned));
    }
    return plan;
}
