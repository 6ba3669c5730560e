/*
 * Brings an existing component up to its template as the template now is, merging each listed file
 * three ways: its recorded base, the file on disk and the fresh expansion. CheckAndUpdate refuses
 * or fails before an Updater exists unless the template resolves and the component directory
 * opens. Updater::run lets DecideFileUpdate pick each listed file's action, writes or queues the
 * result, handles recorded files the template dropped, places queued writes, removes files, and
 * records the run last. A conflict's new base is noted in the pending file before its markers can
 * reach disk, so a rerun after an interruption merges against that base.
 */
#include "engine/component_update.h"

#include "engine/component_recording.h"
#include "engine/component_status.h"
#include "engine/generate.h"
#include "engine/generate_command.h"
#include "engine/generation_plan.h"
#include "engine/opened_component.h"
#include "engine/planned_file_checks.h"
#include "engine/protected_files.h"
#include "engine/written_files.h"
#include "host/files/file_system.h"
#include "host/files/text_stream.h"
#include "host/merge/unified_diff.h"
#include "resources/message_ids.h"

#include <map>
#include <new>
#include <optional>
#include <set>
#include <variant>

namespace {

using Action = FileUpdate::Action;


// The file on disk: nothing when there is none.
host::Result<std::optional<std::string>> ReadYours(const host::DirectoryHandle& directory, std::string_view name) {
    // Only a missing file means "nothing"; any other failure is passed on and stops that one file.
    host::Result<std::string> bytes = directory.readFile(name, LargestGeneratedFile);
    if (bytes) return std::optional<std::string>(std::move(*bytes));
    if (bytes.error() == std::errc::no_such_file_or_directory) return std::optional<std::string>();
    return bytes.error();
}

// The view borrows the optional's string, so the optional must outlive it; every caller here
// passes a local that does.
std::optional<std::string_view> View(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return std::string_view(*text);
}

class Updater {
public:
    Updater(const GenerationContext& context, const UpdateOptions& options, OpenedComponent& component,
            UpdateResult& result)
        : context_(context),
          options_(options),
          component_(component),
          result_(result),
          protected_(context, context.installDirectory, DefinitionPathOf(context)) {
        // If the record cannot be opened or parsed, record_ stays empty. Every listed file then
        // has no base, and no file counts as dropped.
        if (auto records = component.handle().openChild(RecordFolderName))
            if (auto read = ReadRecordIn(*records)) record_ = std::move(*read);
        if (record_) {
            bases_.emplace(context.env, *record_, context.templateStore);
            // recorded_ and pendingEntries_ point into record_ and pending_, which are never
            // reassigned afterwards, so the pointers stay valid for the Updater's life.
            for (const auto& file : record_->files) recorded_.emplace(file.name, &file);
        }
        pending_ = ReadPending(component);
        if (pending_) {
            pendingBases_.emplace(context.env, *pending_, context.templateStore);
            for (const auto& file : pending_->files) pendingEntries_.emplace(file.name, &file);
        }
    }

    void run() {
        // CheckAndUpdate refuses when at() returns null, so chosen is non-null here.
        const QuorvelTemplate* chosen = context_.catalogue->at(context_.selectedTemplate);
        const std::vector<PlannedFile> plan =
            PlanTemplateFiles(context_, *chosen, context_.installDirectory, result_.componentDirectory);
        // A small plan closes each file into place as it is written; a larger one queues
        // replacements and places them together after the loop.
        placeAtOnce_ = plan.size() <= SyncedOneByOne;
        std::vector<RunFile> runs(plan.size());
        // A name the list writes twice is the last pair's, as a Generate leaves it.
        std::map<std::string, std::size_t> last;
        // runs is sized once and never grows, so the &run pointers that write() keeps stay valid
        // until PlaceWrittenFiles. If a.txt is at 0 and 2, last holds 2: only index 2 is updated,
        // and RecordRun lets its entry replace index 0's.
        for (std::size_t i = 0; i < plan.size(); ++i) {
            runs[i].planned = &plan[i];
            last[plan[i].generatedName] = i;
        }
        for (std::size_t i = 0; i < plan.size(); ++i)
            if (last[plan[i].generatedName] == i) updateListed(runs[i]);
        // A recorded name the plan no longer lists is a dropped file; without a record there are
        // none.
        if (record_)
            for (const auto& file : record_->files)
                if (!last.contains(file.name)) updateDropped(file);
        // Queued writes are not in place yet, so one note for every promised conflict, written
        // now, still comes before their markers.
        if (!placeAtOnce_ && !promised_.empty())
            (void)RecordPending(context_, DefinitionPathOf(context_), component_, promised_);
        PlaceWrittenFiles(component_, *context_.fileWrites, written_, result_.failures);
        // Removals come after placement, and each failure is reported under the file's path.
        for (const Removal& removal : removals_) {
            if (std::error_code failed = removal.directory->removeFile(removal.name))
                result_.failures.push_back({removal.path, {MessageId::OutputFileNotWritten, failed}});
        }
        // A dry run leaves the record and the pending note untouched.
        if (!options_.write) return;
        // RecordRun also removes the pending note once the record is written.
        if (std::error_code unrecorded = RecordRun(context_, DefinitionPathOf(context_), component_, runs))
            result_.failures.push_back(
                {RecordPathOf(result_.componentDirectory), {MessageId::RecordNotWritten, unrecorded}});
    }

private:
    struct Removal {
        const host::DirectoryHandle* directory;
        std::string name;
        std::string path;
    };

    const ComponentRecord::GeneratedFile* recorded(const std::string& name) const {
        auto found = recorded_.find(name);
        return found == recorded_.end() ? nullptr : found->second;
    }

    // What the record says was generated; nothing without a record, an entry, or the
    // template it was expanded from.
    std::optional<std::string> baseOf(const ComponentRecord::GeneratedFile* entry) {
        if (!entry || !bases_) return std::nullopt;
        host::Result<std::string> base = bases_->of(*entry);
        if (!base) return std::nullopt;
        return std::move(*base);
    }

    // The base an interrupted update promised the file, when it was merged with the
    // template version the run now has: that update's conflict markers are then this
    // version's, and the file's base is it.
    std::optional<std::string> pendingBaseOf(const std::string& name, const std::string& fingerprint) {
        auto found = pendingEntries_.find(name);
        // A pending entry with another fingerprint was promised for a different template version,
        // so its markers are not this version's.
        if (found == pendingEntries_.end() || found->second->base != fingerprint) return std::nullopt;
        // pendingBases_ is set whenever pendingEntries_ has entries, since both come from
        // pending_.
        host::Result<std::string> base = pendingBases_->of(*found->second);
        if (!base) return std::nullopt;
        return std::move(*base);
    }

    // Notes the conflict's new base before the file with its markers can be in place.
    void promise(const RunFile& run) {
        // The list grows through the run, so each note carries every conflict promised so far; a
        // note whose bytes are unchanged is not rewritten.
        promised_.push_back(run);
        promised_.back().generated = true;  // its template is kept in the store with the note
        // Without the note only a rerun after an interruption merges against an older base.
        if (placeAtOnce_) (void)RecordPending(context_, DefinitionPathOf(context_), component_, promised_);
    }

    void updateListed(RunFile& run) {
        const PlannedFile& file = *run.planned;
        // Refusals and folder failures stop only this file. run.generated stays false, so the
        // record keeps its earlier entry.
        if (auto refused = PlannedFileRefusal(file, protected_)) return fail(std::move(*refused));
        auto place = component_.placeOf(file.generatedName);
        if (auto* failed = std::get_if<OpenedComponent::FolderFailure>(&place))
            return fail(FolderFailureOf(result_.componentDirectory, file, *failed));
        const auto& [directory, name] = std::get<OpenedComponent::Place>(place);

        // theirs is the template expanded with the current answers; its fingerprint and
        // permissions go on the run whether or not the file is written.
        ExpandedFile theirs = generator_.ExpandFileToString(context_.env, file.templatePath, *context_.symbols);
        if (!theirs.outcome.generated()) return fail(ExpansionFailure(file, theirs.outcome));
        auto yours = ReadYours(*directory, name);
        if (!yours) return fail({file.generatedPath, {MessageId::OutputFileNotOpened, yours.error()}});
        UpdatedFile report{file.generatedName};
        run.templateFingerprint = std::move(theirs.templateFingerprint);
        run.permissions = theirs.templatePermissions;
        // Only a file that holds markers can be the conflict the interrupted run wrote.
        std::optional<std::string> base;
        // Example: a pending entry with base f1 and a template now fingerprinted f1 gives the
        // pending base; with f2 the recorded base is used instead.
        if (*yours && HoldsConflictMarkers(**yours)) base = pendingBaseOf(file.generatedName, run.templateFingerprint);
        const bool promised = base.has_value();
        if (!promised) base = baseOf(recorded(file.generatedName));
        // A conflict left by an earlier update stays the user's to resolve; merging it
        // again would nest its markers.
        if (*yours && **yours != theirs.contents && HoldsConflictMarkers(**yours) &&
            !(base && HoldsConflictMarkers(*base))) {
            // Example: yours holds a merge's markers, theirs differs and the base holds none, so
            // the file is reported unresolved and left as it is. A base with markers lets the
            // merge go on, since the markers were then generated.
            report.action = Action::Conflict;
            report.unresolved = true;
            // Left by the interrupted run before this one: recorded with the base it promised.
            run.generated = promised;
            result_.files.push_back(std::move(report));
            return;
        }
        // A missing base leaves DecideFileUpdate without a common ancestor; a missing yours is a
        // file that was deleted or never placed.
        host::Result<FileUpdate> update = DecideFileUpdate({View(base), View(*yours), theirs.contents});
        if (!update) return fail({file.generatedPath, {MessageId::OutputFileNotWritten, update.error()}});
        report.action = update->action;
        report.conflicts = update->conflicts;
        // A binary conflict leaves the file alone and writes the template's contents beside it:
        // src/logo.png gets src/logo.template.png.
        if (report.action == Action::BinaryConflict) report.beside = BesideName(file.generatedName);
        tellDiff(report, View(*yours), *update);

        if (update->writes() && options_.write) {
            // Promised before the write, so markers never sit on disk without their base noted.
            if (report.action == Action::Conflict) promise(run);
            const std::string target = report.action == Action::BinaryConflict ? BesideName(name) : name;
            // A failed write returns before run.generated is set, so the record keeps the file's
            // earlier entry.
            if (!write(run, *directory, target, update->contents, theirs.templatePermissions)) return;
        }
        // Recorded with the template's version: the base the next update merges against.
        run.generated = true;
        // Unchanged files are still recorded with the new template version, but they are not
        // reported.
        if (report.action != Action::Unchanged) result_.files.push_back(std::move(report));
    }

    // A recorded file that the template no longer lists.
    void updateDropped(const ComponentRecord::GeneratedFile& entry) {
        const std::string path = host::JoinHostPath(result_.componentDirectory, entry.name);
        // A record is only data: a name it holds never reaches outside the component.
        if (entry.name.empty() || !IsConfinedName(entry.name) || IsInRecordFolder(entry.name)) return;
        // A path that protected_ says would be replaced is never removed.
        if (protected_.wouldReplace(path)) return;
        auto place = component_.placeOf(entry.name);
        if (std::holds_alternative<OpenedComponent::FolderFailure>(place)) return;  // its folder is gone: so is it
        const auto& [directory, name] = std::get<OpenedComponent::Place>(place);
        auto yours = ReadYours(*directory, name);
        if (!yours) return fail({path, {MessageId::OutputFileNotOpened, yours.error()}});
        const std::optional<std::string> base = baseOf(&entry);
        // There is no theirs, because the template no longer lists the file.
        host::Result<FileUpdate> update = DecideFileUpdate({View(base), View(*yours), std::nullopt});
        if (!update) return fail({path, {MessageId::OutputFileNotWritten, update.error()}});
        if (update->action == Action::Unchanged) return;
        UpdatedFile report{entry.name, update->action};
        tellDiff(report, View(*yours), *update);
        // The removal is queued so that it comes after every written file is placed; a dry run
        // only reports it.
        if (update->action == Action::Removed && options_.write) removals_.push_back({directory, name, path});
        result_.files.push_back(std::move(report));
    }

    bool write(RunFile& run, const host::DirectoryHandle& directory, const std::string& name,
               const std::string& contents, unsigned permissions) {
        // Failures name the generated file's path, even when the write goes to its beside name.
        const std::string path = host::JoinHostPath(result_.componentDirectory, run.planned->generatedName);
        host::Result<host::TextWriter> writer =
            host::TextWriter::Create(directory, name, *context_.fileWrites, permissions, contents.size());
        if (!writer) {
            fail({path, {MessageId::OutputFileNotOpened, writer.error()}});
            return false;
        }
        writer->write(contents);
        // A small plan closes and places the file now. Otherwise the closed replacement waits in
        // written_, with its run, for PlaceWrittenFiles.
        if (placeAtOnce_) {
            if (std::error_code failed = writer->close()) {
                fail({path, {MessageId::OutputFileNotWritten, failed}});
                return false;
            }
            return true;
        }
        host::Result<host::FileReplacement> finished = writer->closeForPlacing();
        if (!finished) {
            fail({path, {MessageId::OutputFileNotWritten, finished.error()}});
            return false;
        }
        written_.push_back({&run, std::move(*finished)});
        return true;
    }

    void tellDiff(const UpdatedFile& report, std::optional<std::string_view> yours, const FileUpdate& update) {
        // Only when the caller asked for diffs and the update writes something.
        if (!options_.diff || !update.writes()) return;
        // A binary conflict shows the beside file as new, a removal shows the file going to
        // nothing, and any other action shows yours against the new contents. An empty or failed
        // diff is not passed on.
        host::Result<std::string> diff =
            report.action == Action::BinaryConflict ? host::UnifiedDiff(report.beside, std::nullopt, update.contents)
            : report.action == Action::Removed      ? host::UnifiedDiff(report.name, yours, std::nullopt)
                                                    : host::UnifiedDiff(report.name, yours, update.contents);
        if (diff && !diff->empty()) options_.diff(report.action == Action::BinaryConflict ? report.beside : report.name, *diff);
    }

    void fail(FileFailure failure) { result_.failures.push_back(std::move(failure)); }

    const GenerationContext& context_;
    const UpdateOptions& options_;
    OpenedComponent& component_;
    UpdateResult& result_;
    const ProtectedFiles protected_;
    std::optional<ComponentRecord> record_;
    std::optional<RecordedBases> bases_;
    std::map<std::string, const ComponentRecord::GeneratedFile*> recorded_;
    std::optional<ComponentRecord> pending_;
    std::optional<RecordedBases> pendingBases_;
    std::map<std::string, const ComponentRecord::GeneratedFile*> pendingEntries_;
    std::vector<RunFile> promised_;
    Generator generator_;
    bool placeAtOnce_ = true;
    std::vector<WrittenFile> written_;
    std::vector<Removal> removals_;
};

UpdateResult CheckAndUpdate(const GenerationContext& context, const UpdateOptions& options) {
    UpdateResult result;
    std::optional<Problem> refusal = CheckGenerationRequest(context);
    // A template index the catalogue cannot resolve is refused like a bad request, and status
    // keeps its default.
    if (!refusal && !context.catalogue->at(context.selectedTemplate)) refusal = Problem{MessageId::NoTemplateAvailable};
    if (refusal) {
        result.refusal = *refusal;
        return result;
    }
    result.status = UpdateResult::Status::Done;
    result.componentDirectory = ComponentDirectoryOf(context);
    // An update brings an existing component along; it never makes one.
    if (!host::QueryPathInfo(result.componentDirectory)) {
        // A missing component directory is a failure under Done, not a refusal, and nothing is
        // created.
        result.failures.push_back({result.componentDirectory,
                                   {MessageId::ComponentDirectoryNotUsed,
                                    std::make_error_code(std::errc::no_such_file_or_directory)}});
        return result;
    }
    // The component is opened from the outputpath and filename answers.
    auto component = OpenedComponent::Open(context.value("outputpath"), context.value("filename"));
    if (auto* refused = std::get_if<Problem>(&component)) {
        result.failures.push_back({result.componentDirectory, *refused});
        return result;
    }
    Updater(context, options, std::get<OpenedComponent>(component), result).run();
    return result;
}

}  // namespace

bool UpdateResult::conflicts() const {
    // An unresolved conflict left by an earlier update is reported as Conflict, so it counts too.
    for (const UpdatedFile& file : files)
        if (file.action == Action::Conflict || file.action == Action::BinaryConflict) return true;
    return false;
}

std::string BesideName(std::string_view name) {
    const std::size_t folder = name.find_last_of("\\/");
    const std::size_t stem = folder == std::string_view::npos ? 0 : folder + 1;
    // Example: "src/main.cpp" gives "src/main.template.cpp" and "a.tar.gz" gives
    // "a.tar.template.gz". ".gitignore" and "v1.2/readme" get ".template" at the end, since their
    // last dot is not past the start of the last name.
    std::size_t dot = name.rfind('.');
    // A leading dot starts a hidden name, not an extension.
    if (dot == std::string_view::npos || dot <= stem) dot = name.size();
    return std::string(name.substr(0, dot)) + ".template" + std::string(name.substr(dot));
}

UpdateResult RunUpdateCommand(const GenerationContext& context, const UpdateOptions& options) {
    try {
        // Running out of memory anywhere returns a new result with no files or failures, and
        // stoppedBy says why.
        return CheckAndUpdate(context, options);
    } catch (const std::bad_alloc&) {
        UpdateResult result;
        result.status = UpdateResult::Status::Done;
        result.stoppedBy = std::make_error_code(std::errc::not_enough_memory);
        return result;
    }
}
