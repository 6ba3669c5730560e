#include "engine/protected_files.h"

#include "engine/generation_plan.h"
#include "host/files/file_system.h"

ProtectedFiles::ProtectedFiles(const GenerationContext& context, std::string_view templateDirectory,
                               std::string_view definitionPath) {
    add(definitionPath);
    for (const QuorvelTemplate* listed : *context.catalogue)
        for (const PlannedFile& file : PlanTemplateFiles(context, *listed, templateDirectory, {}))
            add(file.templatePath);
}

void ProtectedFiles::add(std::string_view hostPath) {
    // Both the entry and, through a link, the file it leads to: replacing either changes
    // what the catalogue reads.
    for (const auto& info : {host::QueryEntryInfo(hostPath), host::QueryPathInfo(hostPath)})
        if (info) identities_.emplace(info->device, info->inode);
}

bool ProtectedFiles::wouldReplace(std::string_view generatedPath) const {
    // The generated file takes the place of the entry itself, link or not.
    auto entry = host::QueryEntryInfo(generatedPath);
    return entry && identities_.contains({entry->device, entry->inode});
}
