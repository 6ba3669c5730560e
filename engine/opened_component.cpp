/*
 * Opens the component directory below the chosen output directory and turns each failure into a
 * Problem, then maps generated file names to an open directory and a leaf name. Open takes its
 * steps in a fixed order: the output directory, the native form of the short name, opening or
 * making the child, the ownership check and the run lock. The first error ends it, and stale
 * temporaries are removed only once the lock is held. placeOf keeps each subfolder handle in
 * folders_, so a folder is opened and cleared of temporaries once per run.
 */
#include "engine/opened_component.h"

#include "host/files/file_system.h"
#include "host/files/temporary_files.h"
#include "host/files/write_refusal.h"
#include "resources/message_ids.h"

#include <vector>

namespace {

// The refusals of the program's own making say the directory was not used; the system's
// reasons say it could not be made.
Problem ComponentProblem(std::error_code reason) {
    // The error's category alone picks the message. The reason travels with it either way.
    const bool refused = reason.category() == host::WriteRefusalCategory();
    return {refused ? MessageId::ComponentDirectoryNotUsed : MessageId::ComponentDirectoryNotCreated, reason};
}

}  // namespace

std::variant<OpenedComponent, Problem> OpenedComponent::Open(std::string_view outputDirectory,
                                                                   std::string_view shortName,
                                                                   std::chrono::milliseconds patience) {
    host::Result<host::DirectoryHandle> output = host::DirectoryHandle::OpenChosen(outputDirectory);
    if (!output) return ComponentProblem(output.error());
    auto native = host::ToNativePath(shortName);
    if (!native) return ComponentProblem(native.error());
    host::Result<host::DirectoryHandle> component = output->openOrMakeChild(*native);
    if (!component) return ComponentProblem(component.error());
    if (std::error_code refusal = output->ownershipRefusal(*component)) return ComponentProblem(refusal);
    if (std::error_code busy = component->lockForRun(patience)) return ComponentProblem(busy);
    // Runs after lockForRun succeeded, so no other run holding the lock can be writing temporaries
    // here.
    host::RemoveStaleTemporaries(*component);
    OpenedComponent opened;
    opened.component_ = std::move(*component);
    return opened;
}

std::variant<OpenedComponent::Place, OpenedComponent::FolderFailure> OpenedComponent::placeOf(
    std::string_view generatedName) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Going one past the end emits the last part. Empty parts and "." are dropped, so a name of
    // the form sub, separator, ".", two separators, "a.txt" gives the parts "sub" and "a.txt".
    for (std::size_t i = 0; i <= generatedName.size(); ++i) {
        if (i < generatedName.size() && !host::IsHostSeparator(generatedName[i])) continue;
        std::string_view part = generatedName.substr(start, i - start);
        if (!part.empty() && part != ".") parts.push_back(part);
        start = i + 1;
    }
    // A name made only of separators and "." leaves no file name.
    if (parts.empty()) return FolderFailure{std::string(generatedName), std::make_error_code(std::errc::is_a_directory)};
    const host::DirectoryHandle* directory = &component_;
    std::string folder;
    // Every part but the last is a folder. The key joins them with a backslash, whatever separator
    // the name used.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (!folder.empty()) folder += '\\';
        folder += parts[i];
        auto known = folders_.find(folder);
        if (known == folders_.end()) {
            // Opened relative to the previous folder's handle, never made.
            host::Result<host::DirectoryHandle> opened = directory->openChild(parts[i]);
            if (!opened) return FolderFailure{folder, opened.error()};
            host::RemoveStaleTemporaries(*opened);
            known = folders_.emplace(folder, std::move(*opened)).first;
        }
        // Safe to keep, because std::map nodes do not move when later folders are inserted.
        directory = &known->second;
    }
    return Place{directory, std::string(parts.back())};
}
