/*
 * Tells whether a generated component is in step with its record and its template. The first line,
 * "template", compares a fingerprint rebuilt from the current catalogue with the recorded one. To
 * rebuild it, the plan is made again from the recorded answers and each template file is
 * fingerprinted as a run reads it. Then comes one line per recorded file, with its state word. The
 * exit is ExitSuccess only when both the template and the files are in step; a missing record
 * gives ExitRefused.
 */
#include "cli/status_command.h"

#include "cli/catalogue_source.h"
#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/recorded_component.h"
#include "engine/component_recording.h"
#include "engine/component_status.h"
#include "engine/generation_plan.h"
#include "host/files/content_hash.h"
#include "host/files/file_system.h"
#include "host/files/text_stream.h"

namespace cli {
namespace {

// The template file's fingerprint, as a run takes it while reading; "" when it cannot be read.
std::string FingerprintOfFile(const std::string& hostPath) {
    // The reader feeds the hash as it reads, so the file must be read to its end for a full
    // fingerprint.
    host::ContentHash hash;
    host::Result<host::TextReader> reader = host::TextReader::Open(hostPath, &hash);
    if (!reader) return {};
    std::string_view lines;
    host::TextReader::Result result;
    // The loop body is empty on purpose: reading the lines is what fills the hash.
    while ((result = reader->readLines(lines)) == host::TextReader::Result::Line) {
    }
    // A read that stops short of End gives "" rather than a partial hash.
    return result == host::TextReader::Result::End ? hash.hex() : std::string();
}

// What became of the recorded template: nothing when it is as it was, else why not.
std::string TemplateChange(const ComponentRecord& record, const std::optional<std::string>& given,
                           const std::string& component) {
    // A catalogue named on the command line takes the place of the recorded one.
    const CatalogueSource source = LocateCatalogue(given ? given : std::optional<std::string>(record.catalogue));
    host::Environment env;
    Catalogue catalogue;
    const CatalogueReading reading = ReadCatalogue(source, catalogue);
    // A catalogue that cannot be opened is itself reported as the change.
    if (!reading.opened()) return "its catalogue " + DisplayPath(source.path) + " cannot be read: " + reading.openError.message();
    // The recorded index counts the installed templates before a user's own: the
    // description finds the template in its own file.
    std::uint16_t index = 0;
    const QuorvelTemplate* chosen = nullptr;
    // The first template with the recorded description wins, and the loop stops once one is
    // chosen.
    for (std::size_t i = 0; i < catalogue.count() && !chosen; ++i)
        if (record.templateDescription == catalogue.at(i)->_get_description(&env)) {
            chosen = catalogue.at(i);
            index = static_cast<std::uint16_t>(i);
        }
    if (!chosen) return "its catalogue no longer has the template " + Quote(record.templateDescription);
    SymbolTable answers;
    // The recorded answers rebuild the symbol table, so names expand as they did when the
    // component was generated.
    for (const auto& [name, value] : record.answers) answers.addSymbol(&env, name, value);
    GenerationContext context{&env, &answers, &catalogue, index,
                              source.directory, source.path};
    const std::vector<PlannedFile> plan = PlanTemplateFiles(context, *chosen, source.directory, component);
    std::vector<RunFile> files(plan.size());
    for (std::size_t i = 0; i < plan.size(); ++i)
        files[i] = {&plan[i], true, FingerprintOfFile(plan[i].templatePath)};
    if (TemplateFingerprintOf(*chosen, context, files) != record.templateFingerprint)
        return "the template changed since the component was generated";
    return {};
}

}  // namespace

int RunStatusCommand(const CommandLine& line) {
    // The component is taken as always set for this command.
    const std::string component = *line.component;
    const std::optional<ComponentRecord> record = ReadRecordOrComplain(component);
    if (!record) return ExitRefused;
    bool inStep = true;
    // A template change is printed first, but the file states are still listed after it.
    if (std::string change = TemplateChange(*record, line.catalogue, component); !change.empty()) {
        Write(stdout, "template\t" + Printable(change) + "\n");
        inStep = false;
    } else {
        Write(stdout, "template\tin step\n");
    }
    host::Environment env;
    const ComponentStatus status = StatusOf(&env, component, *record, UserTemplateStore());
    for (const RecordedFileStatus& file : status.files) {
        std::string text = std::string(StateWord(file.state)) + "\t" + Printable(file.name);
        if (file.conflictMarkers) text += "\tconflict markers";
        Write(stdout, text + "\n");
    }
    // Either a template change or any file out of step gives ExitNotInStep.
    return inStep && status.inStep() ? ExitSuccess : ExitNotInStep;
}

}  // namespace cli
