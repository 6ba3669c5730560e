// Bringing a generated component up to its template without losing the user's edits:
// every file the template lists now, and every file the record lists, is decided three
// ways (file_update.h) and written as decided. Shared by `quorvel-gen update` and by a
// Generate over a component whose files the user changed, when the user chose Merge.
#pragma once

#include "engine/file_failure.h"
#include "engine/file_update.h"
#include "engine/generation_context.h"
#include "resources/problem.h"

#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

struct UpdatedFile {
    std::string name;  // relative to the component directory, as the record and File line name it
    FileUpdate::Action action = FileUpdate::Action::Unchanged;
    unsigned conflicts = 0;
    // A Conflict that an earlier update left and the user has not resolved: the file is
    // not merged again until its markers are gone.
    bool unresolved = false;
    // BinaryConflict: where the template's version went, beside the user's.
    std::string beside = {};
};

struct UpdateOptions {
    bool write = true;  // false: decide and report, write nothing (a dry run)
    // When set, told each file's change on disk as a unified diff, in report order.
    std::function<void(std::string_view name, const std::string& diff)> diff = {};
};

struct UpdateResult {
    enum class Status { Refused, Done };
    Status status = Status::Refused;
    Problem refusal;  // Refused: the check that refused
    std::string componentDirectory;
    // Every file that was or would be touched, or needs the user: the template's files in
    // list order, then those it no longer lists. Files left as they are do not appear.
    std::vector<UpdatedFile> files;
    std::vector<FileFailure> failures;
    std::error_code stoppedBy = {};  // the run was cut short (out of memory)

    // Whether a conflict remains for the user to resolve.
    bool conflicts() const;
};

// The template's version of a binary file that both sides changed goes beside the
// user's under this name: "logo.template.png" for "logo.png".
std::string BesideName(std::string_view name);

// Updates the component directory that the context's symbols name, with those symbols,
// against its record (a component without one has no base: every file that differs
// from the template's is merged as added on both sides). The record is written last.
UpdateResult RunUpdateCommand(const GenerationContext& context, const UpdateOptions& options = {});
