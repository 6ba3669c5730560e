/*
 * Runs a template's self-test. It reads the catalogue once while collecting each template's Sample
 * and Test lines, picks the template, and builds a Generate command line aimed at a fresh scratch
 * folder, filled with the part defaults and the Sample answers, to prepare a GenerationSetup.
 * Before writing, it reports unset and unclosed markers and any refusal; then it generates, counts
 * the planned files and runs each Test command in the component directory through a forked shell.
 * ScratchFolder ties the folder to the function's scope, so every return after it removes the
 * folder unless --keep was given.
 */
#include "cli/template_test_command.h"

#include "catalogue/template_extras.h"
#include "cli/catalogue_source.h"
#include "cli/exit_status.h"
#include "cli/generation_setup.h"
#include "cli/message_printer.h"
#include "cli/output.h"
#include "cli/request_checks.h"
#include "cli/template_choice.h"
#include "cli/template_lines.h"
#include "cli/template_scan.h"
#include "engine/generation_plan.h"
#include "messages/outcome_messages.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cli {
namespace {

// Harmless answers for the symbols that every generation needs.
constexpr std::pair<const char*, const char*> PartDefaults[] = {
    {"partname", "SamplePart"}, {"filename", "sample"}, {"category", "Sample"},
    {"kind", "Sample"},         {"displayname", "Sample"},
};

// A folder of the run's own under $TMPDIR, removed when the run ends unless kept.
class ScratchFolder {
public:
    // mkdtemp replaces the XXXXXX in place, so the pattern string itself becomes the path; an
    // unset or empty TMPDIR falls back to /tmp. On failure path_ stays empty and errno is kept for
    // the caller's message.
    explicit ScratchFolder(bool keep) : keep_(keep) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quorvel-test-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
        else error_ = std::error_code(errno, std::generic_category());
    }
    ~ScratchFolder() {
        // A folder never made, or one the user asked to keep, is left alone; remove_all's errors
        // are swallowed because a destructor has no way to report them.
        if (path_.empty() || keep_) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Copying is refused so that two objects never both remove the same folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::error_code error() const { return error_; }

private:
    bool keep_;
    std::string path_;
    std::error_code error_;
};

// The exit status of the command run through the shell in the directory, or -1 when it
// could not be started or did not exit.
int RunShellCommand(const std::string& command, const std::string& directory) {
    // Buffered output is flushed before fork so the child does not inherit and print it a second
    // time, and so earlier lines appear before the command's own output.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        // Standard input comes from /dev/null so a Test command cannot wait on the terminal; if
        // open fails the child keeps the parent's input.
        const int none = ::open("/dev/null", O_RDONLY);
        if (none >= 0) ::dup2(none, STDIN_FILENO);
        // _exit rather than exit, so the child runs none of the parent's atexit handlers or stream
        // flushes; 127 is the shell's status for a command that could not run.
        if (::chdir(directory.c_str()) != 0) ::_exit(127);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    // waitpid is retried when a signal interrupts it; any other failure gives -1, as does a child
    // ended by a signal, since only a normal exit has a status.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Markers that would expand to nothing and "%%" left open, in names and in the files
// as they would be read; each reported as FILE:LINE. True when there were any.
bool ReportUnsetMarkers(GenerationSetup& setup) {
    // One context and one reported set serve names and files alike, so each unset symbol is
    // complained of once across the whole template.
    const GenerationContext context = setup.context();
    std::set<std::string> reported;
    bool found = false;
    auto report = [&](const std::string& where, unsigned line, std::string_view text) {
        std::vector<UnsetMarker> unset;
        CollectUnsetMarkers(text, line, context, reported, unset);
        for (const UnsetMarker& marker : unset)
            Complain(where + ":" + std::to_string(marker.line) + ": marker " + Printable(marker.marker) +
                     " names a symbol that nothing sets; it expands to nothing");
        if (HasUnclosedMarker(text))
            Complain(where + ":" + std::to_string(line) + ": \"%%\" without its closing \"%%\"");
        // found accumulates over every call; a single line with an unset marker or an open opener
        // fails the test.
        found |= !unset.empty() || HasUnclosedMarker(text);
    };
    const std::string catalogue = DisplayPath(setup.source.path);
    // Names come from the template's file pairs: both the input and the output name are checked,
    // each reported at the catalogue line of its pair.
    Dravon_LinkedList* files = setup.chosen()._get_files(context.env);
    for (auto* node = files->getFirst(context.env); node; node = files->getNext(context.env)) {
        auto* pair = static_cast<const TemplateFile*>(node->_get_object(context.env));
        report(catalogue, setup.lineOf(pair), pair->_get_inputFile(context.env));
        report(catalogue, setup.lineOf(pair), pair->_get_outputFile(context.env));
    }
    std::set<std::string> read;
    for (const PlannedFile& file :
         PlanTemplateFiles(context, setup.chosen(), setup.source.directory, ComponentDirectoryOf(context))) {
        // Template files that are not confined are skipped, and a template file used by several
        // pairs is read only once.
        if (!file.templateConfined || !read.insert(file.templatePath).second) continue;
        const std::string where = DisplayPath(file.templatePath);
        // A file that cannot be read fails when it is generated, and is named then.
        ForEachTemplateLine(file.templatePath, [&](unsigned number, std::string_view text) { report(where, number, text); });
    }
    return found;
}

}  // namespace

int RunTemplateTestCommand(const CommandLine& line) {
    // The template and its Sample and Test lines, read once before the generation reads it again.
    Catalogue catalogue;
    // One collector over every file read: its blocks follow the catalogue's templates.
    TemplateExtrasCollector collector;
    // A catalogue the reader refuses ends the test with exit 1 before any template is chosen.
    if (!ReadCommandCatalogues(line.catalogue, catalogue,
                               [&collector](const DefinitionLineEvent& event) { collector.observe(event); }))
        return ExitRefused;
    host::Environment env;
    SymbolTable symbols;
    // The environment and symbol table made here are fresh and serve only this choice.
    const TemplateChoice choice = ChooseTemplate(GenerationContext{&env, &symbols, &catalogue, 0}, *line.templateChoice);
    if (!choice.error.empty()) {
        Complain(choice.error);
        return ExitUsage;
    }
    // An index past the collector's list is refused rather than read out of range with at().
    if (choice.index >= collector.templates().size()) {
        Complain("the Sample and Test lines of template " + std::to_string(choice.index) + " could not be read");
        return ExitRefused;
    }
    const TemplateExtras& extras = collector.templates().at(choice.index);
    if (!extras.problems.empty()) {
        // fileOf may give nothing, in which case the problems are reported against an empty path.
        const CatalogueFile* file = catalogue.fileOf(choice.index);
        for (const TemplateExtrasProblem& problem : extras.problems)
            Complain(DisplayPath(file ? file->definitionPath : std::string()) + ":" + std::to_string(problem.line) +
                     ": " + DescribeTemplateExtrasProblem(problem));
        return ExitRefused;
    }

    ScratchFolder scratch(line.keep);
    if (scratch.path().empty()) {
        Complain("no temporary folder could be made: " + scratch.error().message());
        return ExitRefused;
    }
    CommandLine generate;
    generate.command = Command::Generate;
    generate.catalogue = line.catalogue;
    // The choice is passed on as its index, so the setup works on the very template whose Sample
    // and Test lines were collected.
    generate.templateChoice = std::to_string(choice.index);
    generate.output = scratch.path();
    // A part default is added only when no Sample line names its symbol; the Sample lines are
    // appended after all defaults. Example: Sample lines setting filename=demo and kind=Widget
    // leave partname, category and displayname at their defaults.
    for (const auto& [name, value] : PartDefaults) {
        bool sampled = false;
        for (const TemplateSample& sample : extras.samples) sampled |= sample.name == name;
        if (!sampled) generate.assignments.push_back({name, value});
    }
    for (const TemplateSample& sample : extras.samples) generate.assignments.push_back({sample.name, sample.value});

    GenerationSetup setup;
    // prepare answers an exit status when it fails, which is returned as it is; the scratch folder
    // is still removed on the way out.
    if (auto failed = setup.prepare(generate)) return *failed;
    const std::string name = Quote(setup.chosen()._get_description(setup.context().env));
    // Markers are checked before the refusal check and before anything is written, so a template
    // with an unset symbol fails without generating.
    if (ReportUnsetMarkers(setup)) {
        Write(stdout, "failed: " + name + " has markers that its Sample lines and the program leave unset\n");
        return ExitFilesFailed;
    }
    if (ReportRefusal(setup.context())) {
        Write(stdout, "failed: " + name + " cannot be generated with its Sample answers\n");
        return ExitFilesFailed;
    }
    const GenerationResult result = RunGenerateCommand(setup.context());
    // A generation that completed but was stopped by an error also counts as failed; its message
    // box is printed before the one-line verdict.
    if (result.status != GenerationResult::Status::Completed || result.stoppedBy) {
        PrintMessageBox(GenerationBox(result));
        Write(stdout, "failed: " + name + " did not generate\n");
        return ExitFilesFailed;
    }
    const std::string component = ComponentDirectoryOf(setup.context());
    // The count is of the planned files, planned again after generation rather than taken from the
    // result.
    const auto count = PlanTemplateFiles(setup.context(), setup.chosen(), setup.source.directory, component).size();
    Write(stdout, "generated " + std::to_string(count) + " files into " + Printable(DisplayPath(component)) + "\n");

    int failures = 0;
    for (const TemplateTestCommand& test : extras.tests) {
        Write(stdout, "running: " + Printable(test.command) + "\n");
        // Each command runs even after an earlier one failed, so one run reports every failing
        // Test line.
        const int status = RunShellCommand(test.command, *host::ToNativePath(component));
        if (status == 0) continue;
        ++failures;
        Write(stdout, "failed: " + Printable(test.command) +
                          (status < 0 ? std::string(" did not finish") : " (exit status " + std::to_string(status) + ")") +
                          "\n");
    }
    // The kept folder is named so the user can look into what was generated and tested.
    if (line.keep) Write(stdout, "kept " + Printable(DisplayPath(scratch.path())) + "\n");
    if (failures > 0) {
        Write(stdout, "failed: " + std::to_string(failures) + " of " + std::to_string(extras.tests.size()) +
                          " Test commands of " + name + "\n");
        return ExitFilesFailed;
    }
    // A template with no Test lines passes once it generates.
    Write(stdout, "passed: " + name + (extras.tests.empty() ? std::string(" (no Test lines)") : std::string()) + "\n");
    return ExitSuccess;
}

}  // namespace cli
