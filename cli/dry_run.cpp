/*
 * Checks a generate request without writing anything: after the refusal checks it builds the same
 * plan that generation uses and walks it pair by pair. Before the walk it inspects the component
 * directory once. Any reason that no file can go there is kept in componentBlocked_ and later
 * given to every target placed directly in that directory. It also records which pairs repeat an
 * earlier target. Each pair then passes through ordered checks, and the first one that fails ends
 * that pair. Only fail() affects the result, which is 0 or ExitFilesFailed; warnings leave the
 * exit status alone.
 */
#include "cli/dry_run.h"

#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/template_scan.h"
#include "engine/generation_plan.h"
#include "engine/protected_files.h"
#include "host/files/directory_handle.h"
#include "host/files/file_replacement.h"
#include "host/files/file_system.h"
#include "host/files/temporary_files.h"
#include "host/files/write_refusal.h"
#include "cli/repeated_targets.h"
#include "cli/request_checks.h"

#include <cerrno>
#include <chrono>
#include <map>
#include <optional>
#include <set>

#include <fcntl.h>
#include <unistd.h>

namespace cli {
namespace {

// A generated name whose last part is "." or "..", or that ends in a separator: the real
// run could only fail on it ("Is a directory").
bool NamesADirectory(std::string_view name) {
    // An empty name gives false here, so empty generated names are reported by their own check in
    // inspect. Examples: "src/" ends in a separator and gives true; in "a/.." the last part is
    // ".." and gives true; in "a/b.c" the last part is "b.c" and gives false.
    if (name.empty()) return false;
    if (name.back() == '\\' || name.back() == '/') return true;
    const std::size_t separator = name.find_last_of("\\/");
    const std::string_view last = separator == std::string_view::npos ? name : name.substr(separator + 1);
    return last == "." || last == "..";
}

// withLine is true for markers found in template contents, which have line numbers, and false for
// markers in file names, which have none; each unset marker gets its own warning.
void WarnOfUnsetMarkers(std::string_view where, const std::vector<UnsetMarker>& markers, bool withLine) {
    for (const auto& unset : markers) {
        std::string place(where);
        if (withLine) place += ":" + std::to_string(unset.line);
        Warn(place + ": marker " + unset.marker + " names no symbol that is set; it would be left out");
    }
}

// Why no new entry can be made in an existing directory (a read-only mount, the
// immutable flag, permissions), or nothing when one can.
std::error_code EntryCreationRefusal(const std::string& hostDirectory) {
    // A host path that cannot be turned into a native one comes back as no_such_device, so callers
    // report it as a refusal instead of passing it.
    auto native = host::ToNativePath(hostDirectory);
    if (!native) return std::make_error_code(std::errc::no_such_device);
    // AT_EACCESS checks with the effective IDs; W_OK is needed to add an entry and X_OK to reach
    // it; the EACCES fallback keeps a failing call from returning an empty error_code, which
    // callers would read as allowed.
    if (::faccessat(AT_FDCWD, native->c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return {errno ? errno : EACCES, std::generic_category()};
    return {};
}

class DryRun {
public:
    explicit DryRun(GenerationSetup& setup) : setup_(setup), context_(setup.context()) {}

    int run() {
        // A refused request ends with exit status 1 before anything on disk is inspected.
        if (ReportRefusal(context_)) return ExitRefused;
        component_ = ComponentDirectoryOf(context_);
        inspectComponentDirectory();

        // Built before the walk so that inspect can reject any target that would overwrite the
        // catalogue or one of its template files.
        protectedFiles_.emplace(context_, setup_.source.directory, setup_.source.path);
        std::vector<PlannedFile> plan =
            PlanTemplateFiles(context_, setup_.chosen(), setup_.source.directory, component_);
        // inspect pairs plan[i] with pairs[i], and repeatedLines_ uses the same indexes, so both
        // lists follow the order of the chosen template's file list.
        std::vector<const TemplateFile*> pairs = FilePairs();
        // The map is keyed by the index of the later pair and holds the catalogue line of the
        // earlier one; it is filled before the walk so the later pair can be failed when its turn
        // comes.
        for (const RepeatedTarget& repeated : FindRepeatedTargets(plan))
            repeatedLines_[repeated.index] = setup_.lineOf(pairs[repeated.earlier]);
        for (std::size_t i = 0; i < plan.size(); ++i) inspect(i, plan[i], *pairs[i]);
        return failures_ == 0 ? ExitSuccess : ExitFilesFailed;
    }

private:
    // The list keeps its own cursor: getFirst restarts it and getNext advances it, so each walk
    // starts over from the first node.
    std::vector<const TemplateFile*> FilePairs() {
        std::vector<const TemplateFile*> pairs;
        Dravon_LinkedList* files = setup_.chosen()._get_files(context_.env);
        for (auto* node = files->getFirst(context_.env); node; node = files->getNext(context_.env))
            pairs.push_back(static_cast<const TemplateFile*>(node->_get_object(context_.env)));
        return pairs;
    }

    // Every failure gets the same suffix and raises the count that turns the exit status into
    // ExitFilesFailed.
    void fail(const std::string& text) {
        ++failures_;
        Warn(text + "; it would not be generated");
    }

    // Whether the component directory is there to take the files, or can be created.
    void inspectComponentDirectory() {
        const std::string where = DisplayPath(component_);
        // The entry itself is looked at first; if the component directory is a symbolic link,
        // every target directly inside it is blocked.
        if (auto entry = host::QueryEntryInfo(component_); entry && entry->kind == host::FileKind::SymbolicLink) {
            componentBlocked_ = " has no directory to go into";
            Warn(where + " is a symbolic link, which is not followed, so no file would be generated");
            return;
        }
        // componentInfo_ stays empty when nothing is found at the path, and that case is handled
        // below.
        if (auto info = host::QueryPathInfo(component_)) componentInfo_ = *info;
        if (componentInfo_ && !componentInfo_->isDirectory()) {
            componentBlocked_ = " has no directory to go into";
            Warn(where + " is a file, so the component directory cannot be created");
            return;
        }
        // A missing component directory would be created inside the output directory, so the write
        // permission of the output directory decides whether it can be made.
        if (!componentInfo_) {
            std::string output(context_.value("outputpath"));
            if (std::error_code refusal = EntryCreationRefusal(output)) {
                componentBlocked_ = " has no directory to go into";
                Warn("the output directory " + DisplayPath(output) + " cannot be written (" + refusal.message() +
                     "), so the component directory cannot be created");
            }
            return;
        }
        // Ownership, locks and leftovers come first; if they already blocked the directory, the
        // permission check is skipped.
        inspectExistingComponent(where);
        if (!componentBlocked_.empty()) return;
        // Unlike the other blocked reasons, this text starts with " cannot be written" because
        // inspectTarget appends it directly after the target's display path.
        if (std::error_code refusal = EntryCreationRefusal(component_))
            componentBlocked_ = " cannot be written: the component directory " + where + " refuses new files (" +
                                refusal.message() + ")";
    }

    // What the real run would find inside a component directory that exists: its owner,
    // another run holding it, what interrupted runs left in it.
    void inspectExistingComponent(const std::string& where) {
        // Handles are opened here instead of paths; if either cannot be opened, these checks are
        // skipped without a warning and the permission check that follows still runs.
        auto output = host::DirectoryHandle::OpenChosen(context_.value("outputpath"));
        auto native = host::ToNativePath(context_.value("filename"));
        if (!output || !native) return;
        auto component = output->openChild(*native);
        if (!component) return;
        if (std::error_code refusal = output->ownershipRefusal(*component)) {
            componentBlocked_ = " has no directory to go into";
            Warn(where + " belongs to another user and stands in a shared folder (writable by all, sticky), so no "
                         "file would be generated");
            return;
        }
        // A zero timeout only probes the lock; Busy is a warning and not a failure because the
        // real run waits for the lock.
        if (component->lockForRun(std::chrono::milliseconds(0)) == host::WriteRefusal::Busy)
            Warn("another run is generating into " + where + " now; the run would wait for it a few seconds");
        // Each temporary file left by an interrupted run gets one warning; Printable is applied to
        // the name before it is shown.
        for (const std::string& name : host::StaleTemporaries(*component))
            Warn(where + "/" + Printable(name) + " was left by an interrupted run; it would be removed");
    }

    // A folder on the way to a generated file that is a symbolic link, by its host path;
    // empty when there is none.
    std::string LinkOnTheWay(const std::string& generatedPath) const {
        // The climb stops at the component directory, so that directory and the folders above it
        // are not checked here. link keeps being overwritten, so the one returned is the outermost
        // link. Example: for C/a/b/f where both C/a/b and C/a are links, C/a/b is seen first and
        // C/a last, so C/a is returned.
        std::string folder = host::ParentDirectory(generatedPath);
        std::string link;
        while (folder.size() > component_.size()) {
            if (auto entry = host::QueryEntryInfo(folder); entry && entry->kind == host::FileKind::SymbolicLink)
                link = folder;
            folder = host::ParentDirectory(folder);
        }
        return link;
    }

    void inspect(std::size_t index, const PlannedFile& file, const TemplateFile& pair) {
        // The line is printed before any check, so standard output lists the whole plan, including
        // pairs that then fail.
        Write(stdout, Printable(DisplayPath(file.templatePath)) + "\t" + Printable(DisplayPath(file.generatedPath)) + "\n");
        // Each name gets a fresh reported set, so a marker that appears in both the template name
        // and the generated name is warned of once for each.
        for (const char* name : {pair._get_inputFile(context_.env), pair._get_outputFile(context_.env)}) {
            std::set<std::string> reported;
            std::vector<UnsetMarker> unset;
            CollectUnsetMarkers(name, 0, context_, reported, unset);
            WarnOfUnsetMarkers("file name " + Quote(name), unset, false);
        }
        // The order matters: confinement, empty name, record folder, directory name, protected
        // files, then repeats. Only a pair that passes all of them has its template read and its
        // target probed.
        if (!file.templateConfined) {
            fail("template name " + Quote(file.templateName) + " leaves the catalogue's directory");
            return;
        }
        if (!file.generatedConfined) {
            fail("generated name " + Quote(file.generatedName) + " leaves the component directory");
            return;
        }
        if (file.generatedName.empty()) {
            // An empty generated name comes either from a File line that names no output file or
            // from an output name whose markers expanded to nothing; the raw name tells the two
            // cases apart.
            if (*pair._get_outputFile(context_.env) == '\0')
                fail("the File line of " + Quote(pair._get_inputFile(context_.env)) + " names no generated file");
            else
                fail("the generated name of " + Quote(pair._get_outputFile(context_.env)) + " is empty");
            return;
        }
        if (file.generatedInRecordFolder) {
            fail("generated name " + Quote(file.generatedName) + " goes into " + std::string(RecordFolderName) +
                 ", the folder that keeps the record of the component");
            return;
        }
        if (NamesADirectory(file.generatedName)) {
            fail("generated name " + Quote(file.generatedName) + " names a directory, not a file");
            return;
        }
        if (protectedFiles_->wouldReplace(file.generatedPath)) {
            fail(DisplayPath(file.generatedPath) + " is the catalogue or one of its template files");
            return;
        }
        // Only the later pair of a repeat fails; the earlier pair is inspected as usual, and the
        // message names the lines of both.
        if (auto repeated = repeatedLines_.find(index); repeated != repeatedLines_.end()) {
            fail(DisplayPath(file.generatedPath) + " is written already by the File line " +
                 std::to_string(repeated->second) + " (" + DisplayPath(setup_.source.path) + ":" +
                 std::to_string(setup_.lineOf(&pair)) + " names it again)");
            return;
        }
        inspectTemplate(file.templatePath);
        inspectTarget(file.generatedPath);
    }

    void inspectTemplate(const std::string& templatePath) {
        std::string where = DisplayPath(templatePath);
        std::set<std::string> reported;
        std::vector<UnsetMarker> unset;
        // The same reported set is passed for every line of the template file, and the line number
        // is passed so each warning can point at its line.
        std::error_code error = ForEachTemplateLine(templatePath, [&](unsigned number, std::string_view text) {
            CollectUnsetMarkers(text, number, context_, reported, unset);
        });
        // When the file cannot be read, the pair fails and any unset markers collected before the
        // error are not warned of.
        if (error) {
            fail("template file " + where + " cannot be read: " + error.message());
            return;
        }
        WarnOfUnsetMarkers(where, unset, true);
    }

    void inspectTarget(const std::string& generatedPath) {
        std::string where = DisplayPath(generatedPath);
        std::string parent = host::ParentDirectory(generatedPath);
        // A target directly in the component directory takes the verdict computed once at the
        // start; a target deeper down has its own parent checked.
        const bool inComponent = parent == component_;
        if (inComponent && !componentBlocked_.empty()) {
            fail(where + componentBlocked_);
            return;
        }
        if (!inComponent) {
            // A symbolic link on the way fails the target before its parent is checked for
            // existence or permission.
            if (std::string link = LinkOnTheWay(generatedPath); !link.empty()) {
                fail(where + " goes into " + DisplayPath(link) + ", a symbolic link, which is not followed");
                return;
            }
            auto parentInfo = host::QueryPathInfo(parent);
            if (!parentInfo || !parentInfo->isDirectory()) {
                fail("directory " + DisplayPath(parent) + " does not exist");
                return;
            }
            if (std::error_code refusal = EntryCreationRefusal(parent)) {
                fail(where + " cannot be written: the directory " + DisplayPath(parent) + " refuses new files (" +
                     refusal.message() + ")");
                return;
            }
        }
        // For an existing target, only a replacement refusal fails; the other cases only warn.
        // Example: with links == 3 the warning says its 2 other name(s) keep the earlier contents.
        if (auto entry = host::QueryEntryInfo(generatedPath)) {
            if (std::error_code refusal = host::ReplacementRefusal(generatedPath))
                fail(where + " cannot be replaced: " + refusal.message());
            else if (entry->kind == host::FileKind::SymbolicLink)
                Warn(where + " is a symbolic link; the link itself would be replaced, not the file it leads to");
            else if (entry->links > 1)
                Warn(where + " exists and would be replaced by a new file; its " + std::to_string(entry->links - 1) +
                     " other name(s) (hard links) would keep the earlier contents");
            else
                Warn(where + " exists and would be replaced");
        }
    }

    GenerationSetup& setup_;
    // A copy taken at construction, so it reflects the setup as prepare left it.
    const GenerationContext context_;
    std::string component_;
    std::optional<host::PathInfo> componentInfo_;
    std::string componentBlocked_;  // why no file can go into the component directory, if none can
    std::map<std::size_t, unsigned> repeatedLines_;  // pair index -> line of the pair that writes its file first
    std::optional<ProtectedFiles> protectedFiles_;
    int failures_ = 0;
};

}  // namespace

// Each call gets a fresh DryRun, so the failure count and the map of repeated pairs start empty.
int RunDryRun(GenerationSetup& setup) { return DryRun(setup).run(); }

}  // namespace cli
