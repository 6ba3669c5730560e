#include "cli/update_command.h"

#include "cli/exit_status.h"
#include "cli/generation_setup.h"
#include "cli/output.h"
#include "cli/recorded_component.h"
#include "cli/request_checks.h"
#include "cli/update_report.h"
#include "engine/component_status.h"
#include "engine/component_update.h"
#include "host/files/file_system.h"

#include <filesystem>
#include <map>

namespace cli {

int RunUpdateCommand(const CommandLine& line) {
    const std::string given = *line.component;
    const std::optional<ComponentRecord> record = ReadRecordOrComplain(given);
    if (!record) return ExitRefused;
    // The component is where it is now, whatever the record says of where it was made.
    std::filesystem::path component = std::filesystem::absolute(given).lexically_normal();
    if (!component.has_filename()) component = component.parent_path();

    CommandLine generate = line;
    generate.catalogue = line.catalogue.value_or(record->catalogue);
    generate.templateChoice = record->templateDescription;
    generate.assignments.clear();
    GenerationSetup setup;
    if (auto failed = setup.prepare(generate)) return *failed;
    // The profile gives what the template asks for anew; the record what the component
    // was made with; the command line what changes now.
    const GenerationContext context = setup.context();
    for (const auto& [name, value] : record->answers) context.store(name, value);
    for (const auto& assignment : line.assignments) context.store(assignment.name, assignment.value);
    // Recorded as the user typed them, they stay unless the component has moved since.
    std::error_code unknown;
    host::Result<std::string> recorded = host::ToNativePath(ComponentDirectoryOf(context));
    if (!recorded || !std::filesystem::equivalent(*recorded, component, unknown)) {
        context.store("outputpath", component.parent_path().string());
        context.store("filename", component.filename().string());
    }
    if (ReportRefusal(context)) return ExitRefused;

    std::map<std::string, std::string> diffs;
    UpdateOptions options;
    options.write = !line.dryRun;
    if (line.diff) options.diff = [&](std::string_view name, const std::string& diff) { diffs[std::string(name)] = diff; };
    const UpdateResult result = ::RunUpdateCommand(context, options);
    return ReportUpdate(result, diffs);
}

}  // namespace cli
