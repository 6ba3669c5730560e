/*
 * Decides, from the base, yours and theirs, what bringing one file up to its template does, and
 * answers questions about that decision. DecideFileUpdate settles most cases by whole-content
 * equality and calls Merge only when both sides differ and there is no base, or both differ from
 * it. Merge turns the line merge's outcome into Merged, Conflict or BinaryConflict. writes,
 * needsAttention and ReportWord look only at the action.
 */
#include "engine/file_update.h"

#include "host/merge/line_merge.h"

namespace {

using Action = FileUpdate::Action;

FileUpdate Decided(Action action, std::string_view contents = {}) { return {action, std::string(contents), 0}; }

// Both sides changed the file since the base (an empty one when the record has none).
host::Result<FileUpdate> Merge(std::string_view base, std::string_view yours, std::string_view theirs,
                               std::string_view yoursLabel, std::string_view theirsLabel) {
    host::Result<host::LineMerge> merged = host::MergeLines(base, yours, theirs, yoursLabel, theirsLabel);
    // A failing merge passes its error and detail up unchanged.
    if (!merged) return {merged.error(), merged.detail()};
    switch (merged->kind) {
        case host::LineMerge::Kind::Clean: return Decided(Action::Merged, merged->merged);
        case host::LineMerge::Kind::Conflicts: {
            FileUpdate update = Decided(Action::Conflict);
            update.contents = std::move(merged->merged);
            update.conflicts = merged->conflicts;
            return update;
        }
        case host::LineMerge::Kind::Binary: break;
    }
    // Binary: the user's file stays, and contents holds theirs to be written beside it.
    return Decided(Action::BinaryConflict, theirs);
}

}  // namespace

bool FileUpdate::writes() const {
    switch (action) {
        case Action::Unchanged:
        case Action::KeptYours:
        case Action::KeptEdited:
        case Action::DeletedByYou: return false;
        // The default covers Updated, Merged, Conflict, BinaryConflict, Added and Removed; a new
        // Action falls here unless listed above.
        default: return true;
    }
}

bool FileUpdate::needsAttention() const {
    return action == Action::Conflict || action == Action::BinaryConflict || action == Action::KeptEdited;
}

std::string_view ReportWord(Action action) {
    switch (action) {
        case Action::Unchanged: return "unchanged";
        case Action::Updated: return "updated";
        case Action::KeptYours: return "kept";
        case Action::Merged: return "merged";
        case Action::Conflict:
        case Action::BinaryConflict: return "conflict";
        case Action::Added: return "added";
        case Action::Removed: return "removed";
        // KeptEdited and KeptYours share "kept"; needsAttention is what tells them apart.
        case Action::KeptEdited: return "kept";
        case Action::DeletedByYou: return "deleted by you";
    }
    return "unchanged";
}

host::Result<FileUpdate> DecideFileUpdate(const FileVersions& versions, std::string_view yoursLabel,
                                          std::string_view theirsLabel) {
    const auto& [base, yours, theirs] = versions;
    if (!theirs) {
        // The template no longer lists it.
        if (!yours) return Decided(Action::Unchanged);
        // Removed only when the disk matches the base exactly; with no base, the file is kept.
        if (base && *yours == *base) return Decided(Action::Removed);
        // Edited, or never the template's: the user's work stays.
        return Decided(Action::KeptEdited);
    }
    // Missing on disk but recorded: the user deleted it. Missing and unrecorded: new, so theirs is
    // created.
    if (!yours) return base ? Decided(Action::DeletedByYou) : Decided(Action::Added, *theirs);
    // Checked before the base, so identical changes on both sides need no merge.
    if (*yours == *theirs) return Decided(Action::Unchanged);
    if (!base) {
        // A file of that name that the record does not know: both sides added it.
        return Merge({}, *yours, *theirs, yoursLabel, theirsLabel);
    }
    // Base "a", yours "a", theirs "b": only the template changed, so "b" is written.
    if (*yours == *base) return Decided(Action::Updated, *theirs);
    if (*theirs == *base) return Decided(Action::KeptYours);
    // Base "a", yours "b", theirs "c": all three differ, so the lines are merged.
    return Merge(*base, *yours, *theirs, yoursLabel, theirsLabel);
}
