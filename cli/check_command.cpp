/*
 * Checks a catalogue line by line and collects each finding as a ready "FILE:LINE: MESSAGE" line,
 * then prints them all at once. ReadCatalogue calls onLine for every definition line, and
 * CatalogueCheck keeps the template being read in current_. When the next Template line or the end
 * of the catalogue closes that template, its summary findings go in ahead of its other findings.
 * File lines are checked for marker syntax, for names that leave their directory, for
 * record-folder, subfolder and duplicate names, and for their template file on disk. report counts
 * problems; warn does not.
 */
#include "cli/check_command.h"

#include "cli/catalogue_source.h"
#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/symbol_names.h"
#include "cli/template_lines.h"
#include "cli/template_scan.h"
#include "engine/generate.h"
#include "engine/generation_plan.h"
#include "engine/marker_language.h"
#include "host/files/file_system.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace cli {
namespace {

// Maps every '/' to '\' so that names differing only in separator collide as generatedNames_ keys,
// e.g. "out/x.h" and "out\x.h" both become "out\x.h".
std::string SameSeparators(std::string_view name) {
    std::string same(name);
    for (char& c : same)
        if (c == '/') c = '\\';
    return same;
}

// The keywords whose second line for one template replaces the first.
const char* AttributeKeyword(DefinitionKeyword keyword) {
    switch (keyword) {
        case DefinitionKeyword::Description: return "Description";
        case DefinitionKeyword::ParentClass: return "ParentClass";
        case DefinitionKeyword::ParentFileName: return "ParentFileName";
        case DefinitionKeyword::Text: return "Text";
        // Any other keyword gives nullptr, which onAttribute takes as a keyword that may repeat,
        // so it is not reported.
        default: return nullptr;
    }
}

class CatalogueCheck {
public:
    // where_ is the catalogue's display path, the FILE part of every finding about a catalogue
    // line.
    explicit CatalogueCheck(CatalogueSource source) : source_(std::move(source)), where_(DisplayPath(source_.path)) {}

    int run() {
        Catalogue catalogue;
        CatalogueReading reading =
            ReadCatalogue(source_, catalogue, [this](const DefinitionLineEvent& event) { onLine(event); });
        if (!reading.opened()) {
            Complain(where_ + ": " + reading.openError.message());
            return ExitRefused;
        }
        // The last template has no following Template line to close it, so it is closed here;
        // without this its missing Description or File findings would be lost.
        endTemplate();
        // The reader's own problems follow every line-by-line finding rather than sitting at their
        // lines.
        for (const Problem& problem : reading.outcome.problems)
            report(where_, problem.line, DescribeDefinitionProblem(source_, problem));
        std::string out;
        for (const auto& line : lines_) out += line;
        Write(stdout, out);
        // Only report raises problems_, so warnings alone still give ExitSuccess.
        return problems_ == 0 ? ExitSuccess : ExitRefused;
    }

private:
    struct OpenTemplate {
        unsigned line = 0;
        std::string name;
        std::size_t reportAt = 0;  // where its own findings go among the lines
        std::string description;
        unsigned descriptionLine = 0;  // 0: no Description line
        bool hasFile = false;
        std::map<DefinitionKeyword, unsigned> attributes;  // keyword -> line of its first value
        TemplateExtras extras;
    };

    // Counts the finding toward the exit status.
    void report(const std::string& file, unsigned line, const std::string& message) {
        ++problems_;
        lines_.push_back(file + ":" + std::to_string(line) + ": " + message + "\n");
    }

    // Does not change the exit status.
    void warn(const std::string& file, unsigned line, const std::string& message) {
        lines_.push_back(file + ":" + std::to_string(line) + ": warning: " + message + "\n");
    }

    // Does nothing when no template is open, so calling it twice in a row is harmless.
    void endTemplate() {
        if (!current_) return;
        std::vector<std::string> missing;
        const std::string where = where_ + ":" + std::to_string(current_->line) + ": ";
        const std::string name = "template " + Quote(current_->name);
        if (current_->descriptionLine != 0) {
            // descriptions_ lives across templates and emplace keeps the first line, so the later
            // duplicate is reported and cites the first; with three equal descriptions, the second
            // and third both cite the first.
            auto [earlier, fresh] = descriptions_.emplace(current_->description, current_->descriptionLine);
            if (!fresh)
                report(where_, current_->descriptionLine,
                       "description " + Quote(current_->description) + " is already that of the template described at line " +
                           std::to_string(earlier->second) + "; --template cannot choose either by its description");
        }
        if (current_->descriptionLine == 0)
            missing.push_back(where + name + " has no Description line, so the list shows it without a name\n");
        if (!current_->hasFile) missing.push_back(where + name + " has no File line, so it generates nothing\n");
        // These findings bypass report, so they are counted here.
        problems_ += static_cast<int>(missing.size());
        // Inserting at reportAt puts them before this template's other findings: if lines_ held 3
        // lines at its Template line and its File lines added 2, the missing lines go to index 3
        // and those 2 move after them.
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(current_->reportAt), missing.begin(),
                      missing.end());
        current_.reset();
    }

    void onLine(const DefinitionLineEvent& event) {
        using Outcome = DefinitionLineEvent::Outcome;
        switch (event.outcome) {
            case Outcome::TemplateStarted: {
                endTemplate();
                // Duplicate generated names are looked for only within one template.
                generatedNames_.clear();
                current_.emplace();
                current_->line = event.lineNumber;
                current_->name = templateName(event.line);
                current_->reportAt = lines_.size();
                break;
            }
            case Outcome::PassedOver: {
                // Inside a template, Sample and Test lines are handled first; only a line they do
                // not take is judged by the text before its first colon, and a line without a
                // colon passes silently.
                if (current_ && onExtrasLine(event)) break;
                auto colon = event.line.find(':');
                if (colon != std::string_view::npos && !FindDefinitionKeyword(event.line.substr(0, colon)))
                    report(where_, event.lineNumber,
                           "unknown keyword " + Quote(event.line.substr(0, colon)) + "; the line is passed over");
                break;
            }
            case Outcome::AttributeSet: onAttribute(event); break;
            case Outcome::PairIncomplete:
                // A File line without a generated name still counts as one, so the template is not
                // also reported as having no File line.
                if (current_) current_->hasFile = true;
                report(where_, event.lineNumber, "File line names no generated file; generating it fails");
                checkNameBytes(event);
                break;
            case Outcome::FileAdded:
                if (current_) current_->hasFile = true;
                checkNameBytes(event);
                checkFilePair(event.lineNumber, *event.file);
                break;
            default: break;
        }
    }

    // Sample and Test lines are quorvel-gen's own: their faults are reported here, and
    // they are no unknown keywords.
    bool onExtrasLine(const DefinitionLineEvent& event) {
        // Problems already held by the template's extras; only those this line adds are reported.
        const std::size_t known = current_->extras.problems.size();
        if (!TakeTemplateExtrasLine(event.lineNumber, event.line, current_->extras)) return false;
        for (std::size_t i = known; i < current_->extras.problems.size(); ++i)
            report(where_, event.lineNumber, DescribeTemplateExtrasProblem(current_->extras.problems[i]));
        return true;
    }

    static std::string templateName(std::string_view line) {
        std::string value;
        auto colon = line.find(':');
        // Without a colon, npos + 1 wraps to 0 and the whole line is the value; otherwise leading
        // blanks and tabs are skipped, so "Template:  Foo" gives "Foo", and trailing blanks stay.
        std::size_t start = colon + 1;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
        return std::string(line.substr(std::min(start, line.size())));
    }

    // The value of a keyword line, as the reader takes it.
    static std::string valueOf(std::string_view line) { return templateName(line); }

    // Names are read from the line as written: a NUL ends a name where the model keeps it,
    // and other control bytes would reach terminals and file names raw.
    void checkNameBytes(const DefinitionLineEvent& event) {
        // The pair is split from the raw line text, so a NUL or control byte is seen here even
        // where the parsed model has cut the name short.
        const DefinitionPair pair = SplitDefinitionPair(valueOf(event.line));
        for (const auto& [kind, name] : {std::pair{"template name ", &pair.first},
                                          std::pair{"generated name ", &pair.second}}) {
            if (const std::size_t nul = name->find('\0'); nul != std::string::npos)
                report(where_, event.lineNumber,
                       kind + Quote(*name) + " holds a NUL byte, which ends the name after " +
                           Quote(name->substr(0, nul)));
            else if (HasControlBytes(*name))
                report(where_, event.lineNumber, kind + Quote(*name) + " holds a control character");
        }
    }

    void onAttribute(const DefinitionLineEvent& event) {
        if (!current_) return;
        const char* keyword = AttributeKeyword(event.keyword);
        if (!keyword) return;
        // emplace keeps the first line, so every later repeat of the keyword cites that first
        // line.
        auto [first, added] = current_->attributes.emplace(event.keyword, event.lineNumber);
        if (!added)
            report(where_, event.lineNumber,
                   "second " + std::string(keyword) + " line of the template; it replaces the one of line " +
                       std::to_string(first->second));
        if (event.keyword != DefinitionKeyword::Description) return;
        // The value that stays is the last one; it is compared when the template ends.
        current_->description = valueOf(event.line);
        current_->descriptionLine = event.lineNumber;
    }

    // Why a name would leave its directory, as written or with its markers emptied; empty when it stays.
    std::string leaving(std::string_view name) {
        // Checked as written first, so a name that already leaves is not blamed on its markers.
        if (!IsConfinedName(name)) return " leaves its directory";
        if (!IsConfinedName(emptied(name))) return " leaves its directory when its markers are empty";
        return {};
    }

    std::string emptied(std::string_view name) {
        std::string result;
        SymbolTable none;
        // With an empty symbol table each marker expands to nothing, giving the shortest form the
        // name can take.
        Generator().GenerateStringFromString(&env_, name, result, none);
        return result;
    }

    void checkMarkerCase(const std::string& file, unsigned line, std::string_view text) {
        marker::MarkerScanner scanner(text);
        marker::TextRun run;
        while (scanner.next(run)) {
            if (run.kind != marker::TextRun::Kind::Marker) continue;
            // An empty answer means the marker is no case slip, so nothing is warned.
            std::string meant = CaseSlipInMarker(run.contents);
            if (!meant.empty())
                warn(file, line,
                     "marker " + std::string(run.text) + " names no symbol the program sets; symbols are "
                     "case-sensitive: %%" + meant + "%%?");
        }
    }

    // Each name is checked for marker syntax and letter case, then the generated name for leaving
    // its directory, the record folder or a subfolder, of which only the first to apply is
    // reported, then for a duplicate, and last the template name.
    void checkFilePair(unsigned line, const TemplateFile& pair) {
        std::string templateName = pair._get_inputFile(&env_);
        std::string generatedName = pair._get_outputFile(&env_);
        for (const auto& [kind, name] : {std::pair{"template name ", &templateName},
                                          std::pair{"generated name ", &generatedName}}) {
            if (HasUnclosedMarker(*name))
                report(where_, line, kind + Quote(*name) + " has a \"%%\" without its closing \"%%\"");
            checkMarkerCase(where_, line, *name);
        }
        if (auto leaves = leaving(generatedName); !leaves.empty()) {
            report(where_, line, "generated name " + Quote(generatedName) + leaves);
        } else if (IsInRecordFolder(generatedName) || IsInRecordFolder(emptied(generatedName))) {
            report(where_, line,
                   "generated name " + Quote(generatedName) + " goes into " + std::string(RecordFolderName) +
                       ", the folder that keeps the record of the component; generating it fails");
        } else {
            std::string plain = emptied(generatedName);
            // The first separator in the emptied name marks a subfolder, e.g. "gen/%%Name%%.h"
            // empties to "gen/.h" and reports subfolder "gen".
            auto separator = plain.find_first_of("\\/");
            if (separator != std::string::npos)
                report(where_, line,
                       "generated name " + Quote(generatedName) + " lies in the subfolder " +
                           Quote(plain.substr(0, separator)) +
                           ", which generating never creates; generating it fails");
        }
        // Recorded even after a fault above, so a later File line with the same name is still
        // reported as a duplicate.
        auto [earlier, added] = generatedNames_.emplace(SameSeparators(generatedName), line);
        if (!added)
            report(where_, line,
                   "generated name " + Quote(generatedName) + " is already written by the File line " +
                       std::to_string(earlier->second) + " of this template");

        if (auto leaves = leaving(templateName); !leaves.empty()) {
            report(where_, line, "template name " + Quote(templateName) + leaves);
            // A template name that leaves its directory is not looked for on disk.
            return;
        }
        // A name holding a marker depends on the component's values, so no file can be checked for
        // it.
        if (!HasMarker(templateName)) checkTemplateFile(line, templateName);
    }

    void checkTemplateFile(unsigned line, const std::string& templateName) {
        // The template file is looked for in the catalogue's own directory.
        std::string path = source_.directory + "\\" + templateName;
        auto info = host::QueryPathInfo(path);
        // A symbolic-link loop is told apart from a file that does not exist by its error code.
        if (!info && info.error() == std::errc::too_many_symbolic_link_levels) {
            report(where_, line, "template file " + DisplayPath(path) + " is a loop of symbolic links");
            return;
        }
        if (!info) {
            report(where_, line, "template file " + DisplayPath(path) + " does not exist");
            return;
        }
        if (info->isDirectory()) {
            report(where_, line, "template file " + DisplayPath(path) + " is a directory");
            return;
        }
        // Each template file is read once, however many File lines name it.
        auto [known, first] = readErrors_.emplace(path, std::error_code());
        // A read error is cached, so it is reported at every File line naming the file, while the
        // file's own line findings appear only once.
        if (first) known->second = scanTemplateFile(path);
        if (known->second)
            report(where_, line, "template file " + DisplayPath(path) + " cannot be read: " + known->second.message());
    }

    std::error_code scanTemplateFile(const std::string& path) {
        std::string where = DisplayPath(path);
        // Findings inside a template file carry that file's display path and line numbers, not the
        // catalogue's.
        return ForEachTemplateLine(path, [&](unsigned number, std::string_view text) {
            if (HasUnclosedMarker(text))
                report(where, number, "\"%%\" without its closing \"%%\"; the rest of the line is copied as written");
            checkMarkerCase(where, number, text);
        });
    }

    CatalogueSource source_;
    std::string where_;
    // Shared by the pair getters and the generator when names are expanded.
    host::Environment env_;
    std::optional<OpenTemplate> current_;
    std::map<std::string, unsigned> generatedNames_;  // of the current template
    std::map<std::string, unsigned> descriptions_;    // of every template, with its line
    // Keyed by the joined path, so two File lines naming the same file as written share one scan.
    std::map<std::string, std::error_code> readErrors_;
    std::vector<std::string> lines_;
    int problems_ = 0;
};

}  // namespace

int RunCheckCommand(const CommandLine& line) {
    // Each catalogue gets its own CatalogueCheck, so duplicate descriptions and read-file caches
    // are never shared between them.
    int status = CatalogueCheck(LocateCatalogue(line.catalogue)).run();
    // Without --catalogue, what the programs read: the user's own catalogue too.
    if (!line.catalogue)
        if (std::optional<CatalogueSource> user = UserCatalogueSource()) status = std::max(status, CatalogueCheck(*user).run());
    return status;
}

}  // namespace cli
