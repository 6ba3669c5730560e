#include "cli/check_command.h"

#include "cli/catalogue_source.h"
#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/template_scan.h"
#include "engine/generate.h"
#include "engine/generation_plan.h"
#include "host/file_system.h"
#include "messages/outcome_messages.h"
#include "resources/message_ids.h"

#include <map>
#include <set>

namespace cli {
namespace {

// What each header line must be, for the line the reader refused.
std::string HeaderExpectation(unsigned line) {
    switch (line) {
        case 1: return "expected " + Quote("ToolName: " + std::string(DefinitionToolName));
        case 2: return "expected " + Quote("FileType: " + std::string(DefinitionFileType));
        case 3: return "expected a \"Version\" line with a value";
        case 4: return "expected a \"Template\" line or the end of the file";
        default: return {};
    }
}

std::string SameSeparators(std::string_view name) {
    std::string same(name);
    for (char& c : same)
        if (c == '/') c = '\\';
    return same;
}

class CatalogueCheck {
public:
    explicit CatalogueCheck(CatalogueSource source) : source_(std::move(source)), where_(DisplayPath(source_.path)) {}

    int run() {
        Catalogue catalogue;
        CatalogueReading reading =
            ReadCatalogue(source_, catalogue, &env_, [this](const DefinitionLineEvent& event) { onLine(event); });
        if (!reading.opened) {
            Complain(where_ + ": " + reading.openError.message());
            return ExitRefused;
        }
        for (const Problem& problem : reading.outcome.problems) {
            std::string text = ProblemBox(problem).text;
            if (problem.messageId == MessageId::InvalidDefinitionFile) {
                if (auto expected = HeaderExpectation(problem.line); !expected.empty()) text += " (" + expected + ")";
            }
            report(where_, problem.line, text);
        }
        Write(stdout, report_);
        return problems_ == 0 ? ExitSuccess : ExitRefused;
    }

private:
    void report(const std::string& file, unsigned line, const std::string& message) {
        ++problems_;
        report_ += file + ":" + std::to_string(line) + ": " + message + "\n";
    }

    void onLine(const DefinitionLineEvent& event) {
        using Outcome = DefinitionLineEvent::Outcome;
        switch (event.outcome) {
            case Outcome::TemplateStarted: generatedNames_.clear(); break;
            case Outcome::PassedOver: {
                auto colon = event.line.find(':');
                if (colon != std::string_view::npos && DefinitionKeywordCode(event.line.substr(0, colon)) < 0)
                    report(where_, event.lineNumber,
                           "unknown keyword " + Quote(event.line.substr(0, colon)) + "; the line is passed over");
                break;
            }
            case Outcome::PairIncomplete:
                report(where_, event.lineNumber, "File line names no generated file; generating it fails");
                break;
            case Outcome::FileAdded: checkFilePair(event.lineNumber, *event.file); break;
            default: break;
        }
    }

    // Why a name would leave its directory, as written or with its markers emptied; empty when it stays.
    std::string leaving(std::string_view name) {
        if (!IsConfinedName(name)) return " leaves its directory";
        std::string emptied;
        SymbolTable none;
        Generator().GenerateStringFromString(&env_, name, emptied, none);
        if (!IsConfinedName(emptied)) return " leaves its directory when its markers are empty";
        return {};
    }

    void checkFilePair(unsigned line, const TemplateFile& pair) {
        std::string templateName = pair._get_inputFile(&env_);
        std::string generatedName = pair._get_outputFile(&env_);
        for (const auto& [kind, name] : {std::pair{"template name ", &templateName},
                                          std::pair{"generated name ", &generatedName}}) {
            if (HasUnclosedMarker(*name))
                report(where_, line, kind + Quote(*name) + " has a \"%%\" without its closing \"%%\"");
        }
        if (auto leaves = leaving(generatedName); !leaves.empty())
            report(where_, line, "generated name " + Quote(generatedName) + leaves);
        auto [earlier, added] = generatedNames_.emplace(SameSeparators(generatedName), line);
        if (!added)
            report(where_, line,
                   "generated name " + Quote(generatedName) + " is already written by the File line " +
                       std::to_string(earlier->second) + " of this template");

        if (auto leaves = leaving(templateName); !leaves.empty()) {
            report(where_, line, "template name " + Quote(templateName) + leaves);
            return;
        }
        if (!HasMarker(templateName)) checkTemplateFile(line, templateName);
    }

    void checkTemplateFile(unsigned line, const std::string& templateName) {
        std::string path = source_.directory + "\\" + templateName;
        auto info = host::QueryPathInfo(path);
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
        if (first) known->second = scanTemplateFile(path);
        if (known->second)
            report(where_, line, "template file " + DisplayPath(path) + " cannot be read: " + known->second.message());
    }

    std::error_code scanTemplateFile(const std::string& path) {
        std::string where = DisplayPath(path);
        return ForEachTemplateLine(path, [&](unsigned number, std::string_view text) {
            if (HasUnclosedMarker(text))
                report(where, number, "\"%%\" without its closing \"%%\"; the rest of the line is copied as written");
        });
    }

    CatalogueSource source_;
    std::string where_;
    host::Environment env_;
    std::map<std::string, unsigned> generatedNames_;  // of the current template
    std::map<std::string, std::error_code> readErrors_;
    std::string report_;
    int problems_ = 0;
};

}  // namespace

int RunCheckCommand(const CommandLine& line) { return CatalogueCheck(LocateCatalogue(line.catalogue)).run(); }

}  // namespace cli
