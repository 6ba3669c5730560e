// What bringing one generated file up to its template comes to, decided from three
// versions of it: the base (what the last run generated, kept in the component's
// record), yours (the file on disk now) and theirs (what the template generates now).
// The user's edits are never lost: where both sides changed, the two are merged by lines.
#pragma once

#include "host/result.h"

#include <optional>
#include <string>
#include <string_view>

// Each version is absent when there is no such file: no base for a file the record does
// not list, no yours for a file the user deleted, no theirs for a file the template no
// longer lists.
struct FileVersions {
    std::optional<std::string_view> base;
    std::optional<std::string_view> yours;
    std::optional<std::string_view> theirs;
};

struct FileUpdate {
    enum class Action {
        Unchanged,       // the disk holds what it should; nothing is written
        Updated,         // untouched by the user: the template's new contents replace it
        KeptYours,       // untouched by the template: the user's file stays as it is
        Merged,          // changed on both sides, merged cleanly
        Conflict,        // changed on both sides where they overlap: written with conflict markers
        BinaryConflict,  // not text and changed on both sides: the user's stays, the template's goes beside it
        Added,           // new in the template: created
        Removed,         // no longer in the template and untouched by the user: removed
        KeptEdited,      // no longer in the template but edited by the user: kept
        DeletedByYou,    // deleted by the user: stays deleted
    };
    Action action = Action::Unchanged;
    // What to write: the file's new contents for Updated, Merged, Conflict and Added; the
    // template's version, written beside the user's, for BinaryConflict; empty otherwise.
    std::string contents = {};
    unsigned conflicts = 0;

    // Whether the file's bytes on disk change (Removed and BinaryConflict included).
    bool writes() const;
    // Whether the user has something to look at: a conflict, or an edited file kept.
    bool needsAttention() const;
};

// The report's word for an action ("updated", "merged", "conflict", "added", "removed",
// "kept", "deleted by you", "unchanged").
std::string_view ReportWord(FileUpdate::Action action);

// Decides one file's update. Labels name the two sides in conflict markers. Fails only
// when the merge library does (out of memory).
host::Result<FileUpdate> DecideFileUpdate(const FileVersions& versions, std::string_view yoursLabel = "your edit",
                                          std::string_view theirsLabel = "the template");
