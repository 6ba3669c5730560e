#include "cli/dry_run.h"

#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/template_scan.h"
#include "engine/generation_plan.h"
#include "engine/protected_files.h"
#include "host/file_replacement.h"
#include "host/file_system.h"
#include "cli/message_printer.h"
#include "messages/outcome_messages.h"

#include <optional>
#include <set>

namespace cli {
namespace {

void WarnOfUnsetMarkers(std::string_view where, const std::vector<UnsetMarker>& markers, bool withLine) {
    for (const auto& unset : markers) {
        std::string place(where);
        if (withLine) place += ":" + std::to_string(unset.line);
        Warn(place + ": marker " + unset.marker + " names no symbol that is set; it would be left out");
    }
}

class DryRun {
public:
    explicit DryRun(GenerationSetup& setup) : setup_(setup), env_(&setup.env), symbols_(setup.symbols) {}

    int run() {
        if (std::uint16_t refusal = CheckGenerationRequest(env_, symbols_)) {
            PrintMessageBox(RefusalBox(refusal));
            return ExitRefused;
        }
        component_ = ComponentDirectoryOf(env_, symbols_);
        componentInfo_ = host::QueryPathInfo(component_);
        if (componentInfo_ && !componentInfo_->isDirectory())
            Warn(DisplayPath(component_) + " is a file, so the component directory cannot be created");

        protectedFiles_.emplace(env_, setup_.catalogue, symbols_, setup_.source.directory, setup_.source.path);
        std::vector<PlannedFile> plan = PlanTemplateFiles(env_, setup_.chosen(), symbols_, setup_.source.directory,
                                                          component_);
        std::vector<const TemplateFile*> pairs = FilePairs();
        for (std::size_t i = 0; i < plan.size(); ++i) inspect(plan[i], *pairs[i]);
        return failures_ == 0 ? ExitSuccess : ExitFilesFailed;
    }

private:
    std::vector<const TemplateFile*> FilePairs() {
        std::vector<const TemplateFile*> pairs;
        Dravon_LinkedList* files = setup_.chosen()._get_files(env_);
        for (auto* node = files->getFirst(env_); node; node = files->getNext(env_))
            pairs.push_back(static_cast<const TemplateFile*>(node->_get_object(env_)));
        return pairs;
    }

    void fail(const std::string& text) {
        ++failures_;
        Warn(text + "; it would not be generated");
    }

    void inspect(const PlannedFile& file, const TemplateFile& pair) {
        Write(stdout, DisplayPath(file.templatePath) + "\t" + DisplayPath(file.generatedPath) + "\n");
        for (const char* name : {pair._get_inputFile(env_), pair._get_outputFile(env_)}) {
            std::set<std::string> reported;
            std::vector<UnsetMarker> unset;
            CollectUnsetMarkers(name, 0, env_, symbols_, reported, unset);
            WarnOfUnsetMarkers("file name " + Quote(name), unset, false);
        }
        if (!file.templateConfined) {
            fail("template name " + Quote(file.templateName) + " leaves the catalogue's directory");
            return;
        }
        if (!file.generatedConfined) {
            fail("generated name " + Quote(file.generatedName) + " leaves the component directory");
            return;
        }
        if (file.generatedName.empty()) {
            if (*pair._get_outputFile(env_) == '\0')
                fail("the File line of " + Quote(pair._get_inputFile(env_)) + " names no generated file");
            else
                fail("the generated name of " + Quote(pair._get_outputFile(env_)) + " is empty");
            return;
        }
        if (protectedFiles_->wouldReplace(file.generatedPath)) {
            fail(DisplayPath(file.generatedPath) + " is the catalogue or one of its template files");
            return;
        }
        inspectTemplate(file.templatePath);
        inspectTarget(file.generatedPath);
    }

    void inspectTemplate(const std::string& templatePath) {
        std::string where = DisplayPath(templatePath);
        std::set<std::string> reported;
        std::vector<UnsetMarker> unset;
        std::error_code error = ForEachTemplateLine(templatePath, [&](unsigned number, std::string_view text) {
            CollectUnsetMarkers(text, number, env_, symbols_, reported, unset);
        });
        if (error) {
            fail("template file " + where + " cannot be read: " + error.message());
            return;
        }
        WarnOfUnsetMarkers(where, unset, true);
    }

    void inspectTarget(const std::string& generatedPath) {
        std::string where = DisplayPath(generatedPath);
        if (auto entry = host::QueryEntryInfo(generatedPath)) {
            if (std::error_code refusal = host::ReplacementRefusal(generatedPath))
                fail(where + " cannot be replaced: " + refusal.message());
            else if (entry->kind == host::FileKind::SymbolicLink)
                Warn(where + " is a symbolic link; the link itself would be replaced, not the file it leads to");
            else
                Warn(where + " exists and would be replaced");
            return;
        }
        std::string parent = host::ParentDirectory(generatedPath);
        if (parent == component_) {
            // Created first, unless a file stands in its place.
            if (componentInfo_ && !componentInfo_->isDirectory()) fail(where + " has no directory to go into");
            return;
        }
        auto parentInfo = host::QueryPathInfo(parent);
        if (!parentInfo || !parentInfo->isDirectory()) fail("directory " + DisplayPath(parent) + " does not exist");
    }

    GenerationSetup& setup_;
    host::Environment* env_;
    SymbolTable& symbols_;
    std::string component_;
    std::optional<host::PathInfo> componentInfo_;
    std::optional<ProtectedFiles> protectedFiles_;
    int failures_ = 0;
};

}  // namespace

int RunDryRun(GenerationSetup& setup) { return DryRun(setup).run(); }

}  // namespace cli
