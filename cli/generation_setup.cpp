/*
 * Prepares everything that generate and its dry run share. prepare reads the catalogues and,
 * through an observer, records the catalogue line of each file pair. It then chooses the template,
 * moves the source beside a user catalogue if needed, opens the profile and fills the symbol
 * table. The compiler rule and the warnings about unused --set names run last, on the final
 * values. context() builds a new context on each call that points at this setup's members, so
 * every copy works on the same environment, symbols and catalogue.
 */
#include "cli/generation_setup.h"
#include "engine/component_recording.h"

#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/profile_reader.h"
#include "cli/symbol_names.h"
#include "cli/template_choice.h"
#include "settings/settings_model.h"
#include "cli/template_scan.h"
#include "engine/marker_language.h"
#include "settings/generation_symbols.h"

#include <set>

namespace cli {
namespace {

// The symbol names a template uses: in its markers, in its file names and contents, and
// on its Symbol lines. Each template file is read once.
class UsedNames {
public:
    UsedNames(GenerationContext context, const CatalogueSource& source)
        : context_(std::move(context)), source_(source) {}

    void add(const QuorvelTemplate& entry) {
        Dravon_LinkedList* symbols = entry._get_symbols(context_.env);
        for (auto* node = symbols->getFirst(context_.env); node; node = symbols->getNext(context_.env)) {
            auto* symbol = static_cast<const TemplateSymbol*>(node->_get_object(context_.env));
            names_.emplace(symbol->_get_symbol(context_.env));
        }
        Dravon_LinkedList* files = entry._get_files(context_.env);
        for (auto* node = files->getFirst(context_.env); node; node = files->getNext(context_.env)) {
            auto* file = static_cast<const TemplateFile*>(node->_get_object(context_.env));
            std::string_view templateName = file->_get_inputFile(context_.env);
            addMarkers(templateName);
            addMarkers(file->_get_outputFile(context_.env));
            // A template name that contains a marker is not read as a file, because its real name
            // depends on symbol values; only the markers in its name are counted.
            if (HasMarker(templateName)) continue;
            std::string path = source_.directory + "\\" + std::string(templateName);
            // read_ makes sure each path is read at most once, even when add runs for the chosen
            // template and then again for every template in the catalogue.
            if (!read_.insert(path).second) continue;
            // The read's error code is ignored, so an unreadable template file simply adds no
            // names.
            ForEachTemplateLine(path, [this](unsigned, std::string_view text) { addMarkers(text); });
        }
    }

    bool has(const std::string& name) const { return names_.count(name) != 0; }
    const std::set<std::string>& names() const { return names_; }

private:
    void addMarkers(std::string_view text) {
        marker::MarkerScanner scanner(text);
        marker::TextRun run;
        // Only marker runs add names; literal text is skipped.
        while (scanner.next(run))
            if (run.kind == marker::TextRun::Kind::Marker) names_.emplace(run.name);
    }

    GenerationContext context_;
    const CatalogueSource& source_;
    std::set<std::string> names_;
    std::set<std::string> read_;
};

}  // namespace

std::optional<int> GenerationSetup::prepare(const CommandLine& line) {
    source = LocateCatalogue(line.catalogue);
    auto observer = [this](const DefinitionLineEvent& event) {
        if (event.file) pairLines_[event.file] = event.lineNumber;
    };
    if (!ReadCommandCatalogues(line.catalogue, catalogue, observer)) return ExitRefused;

    // Without --template, an empty string is passed and ChooseTemplate decides what that means.
    TemplateChoice choice = ChooseTemplate(context(), line.templateChoice.value_or(""));
    if (!choice.error.empty()) {
        Complain(choice.error);
        return ExitUsage;
    }
    selected = choice.index;
    // A template of the user's catalogue reads its files beside that catalogue.
    if (const CatalogueFile* file = catalogue.fileOf(selected)) source = {file->definitionPath, file->directory};

    OpenedProfile profile = OpenProfile(line.profile);
    if (!profile.error.empty()) {
        Complain(profile.error);
        return ExitUsage;
    }

    // As the windowed program holds them when Generate is chosen, then the command line's
    // own values in order, and the output directory last.
    const GenerationContext filled = context();
    // The settings go in first, then each --set in command-line order, then --output. Because
    // --output is stored after the assignments, `--set outputpath=a --output b` leaves b.
    FillGenerationSymbols(filled, chosen(), LoadSettings(profile.reader, CurrentYear()));
    for (const auto& assignment : line.assignments) filled.store(assignment.name, assignment.value);
    if (line.output) filled.store("outputpath", *line.output);
    // This runs after every value has been stored, so the compiler rule reads the compiler as it
    // finally stands.
    applyCompilerRule(line);
    warnOfUnusedAssignments(line);
    return std::nullopt;
}

// The settings page's rule on the compiler as it finally stands: its runtime library,
// unless the command line sets one itself.
void GenerationSetup::applyCompilerRule(const CommandLine& line) {
    std::string compiler(context().value("compiler"));
    bool known = false;
    // known is set only on an exact match with one of the choices; CompilerChoiceFor still returns
    // a choice for an unknown compiler, and the warning names that choice's runtime library.
    for (const CompilerChoice& choice : CompilerChoices) known |= compiler == choice.compiler;
    const CompilerChoice& choice = CompilerChoiceFor(compiler);
    if (!known)
        Warn("compiler " + Quote(compiler) + " is neither " + Quote(CompilerChoices[0].compiler) + " (" +
             CompilerChoices[0].label + ") nor " + Quote(CompilerChoices[1].compiler) + " (" +
             CompilerChoices[1].label + "); its runtime library is taken to be " + Quote(choice.runtimeLibrary));
    // A --set runtimelib anywhere on the command line keeps its own value, and the compiler's
    // runtime library is not stored.
    for (const auto& assignment : line.assignments)
        if (assignment.name == "runtimelib") return;
    context().store("runtimelib", choice.runtimeLibrary);
}

void GenerationSetup::warnOfUnusedAssignments(const CommandLine& line) {
    std::vector<const SymbolAssignment*> unknown;
    for (const auto& assignment : line.assignments)
        if (!IsProgramSymbol(assignment.name)) unknown.push_back(&assignment);
    if (unknown.empty()) return;
    // The chosen template first: most often it settles the question.
    UsedNames used(context(), source);
    used.add(chosen());
    // The scan of the whole catalogue waits until a name is missing from the chosen template, and
    // it runs at most once.
    bool all = false;
    std::set<std::string> warned;
    for (const SymbolAssignment* assignment : unknown) {
        if (used.has(assignment->name)) continue;
        if (!all) {
            for (const QuorvelTemplate* entry : catalogue) used.add(*entry);
            all = true;
            if (used.has(assignment->name)) continue;
        }
        // A name given several times with --set is warned of once.
        if (!warned.insert(assignment->name).second) continue;
        std::string text = "--set " + assignment->name + ": no template uses the symbol " + Quote(assignment->name) +
                           " and the program does not set it";
        // The hint prefers a program symbol that matches ignoring case. Failing that, it takes the
        // first template name, in sorted order, that matches ignoring case. Example: --set Name=x,
        // when a template uses name, adds that Name is not name.
        std::string lower = LowerAscii(assignment->name);
        std::string meant;
        for (std::string_view symbol : ProgramSymbols)
            if (symbol == lower) meant = symbol;
        for (const std::string& name : used.names())
            if (meant.empty() && LowerAscii(name) == lower) meant = name;
        if (!meant.empty()) text += "; symbols are case-sensitive: " + Quote(assignment->name) + " is not " + Quote(meant);
        Warn(text);
    }
}

unsigned GenerationSetup::lineOf(const TemplateFile* pair) const {
    auto found = pairLines_.find(pair);
    // Pairs the catalogue observer never reported give 0.
    return found == pairLines_.end() ? 0 : found->second;
}

GenerationContext GenerationSetup::context() {
    // A new context is made on each call, holding pointers to this setup's members and the current
    // selected index.
    GenerationContext context{&env, &symbols, &catalogue, selected, source.directory, source.path};
    context.defaultOutputDirectory = DefaultOutputDirectory;
    context.templateStore = UserTemplateStore();
    return context;
}

}  // namespace cli
