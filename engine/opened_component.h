// The component directory a run writes into, opened once below the output directory and
// held for the whole run: every file is made relative to it or to a subfolder opened
// from it, no symbolic link below the output directory is followed, and the advisory
// lock on it keeps a second run out until this one ends.
#pragma once

#include "host/files/directory_handle.h"
#include "resources/problem.h"

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <variant>

// How long a run waits for another one to leave the component directory.
inline constexpr std::chrono::milliseconds ComponentLockPatience{3000};

class OpenedComponent {
public:
    // Opens the output directory (links on the way to it followed: the user chose it),
    // then the component directory inside it, making it when missing. Refused with the
    // problem when it cannot be made or opened, is a symbolic link, belongs to another
    // user in a shared folder, or another run holds it past patience. Temporary files
    // that interrupted runs left in it are removed.
    static std::variant<OpenedComponent, Problem> Open(std::string_view outputDirectory, std::string_view shortName,
                                                          std::chrono::milliseconds patience = ComponentLockPatience);

    const host::DirectoryHandle& handle() const { return component_; }

    // Where a generated name's file goes: the open directory and the file's own name.
    struct Place {
        const host::DirectoryHandle* directory = nullptr;
        std::string name;
    };
    // The failure when a subfolder on the way cannot be opened: which one (its part of
    // the generated name) and why.
    struct FolderFailure {
        std::string folder;
        std::error_code reason;
    };
    // The subfolders of a generated name (host separators) are opened without following
    // a link and without being made, as a run has always expected them to exist.
    std::variant<Place, FolderFailure> placeOf(std::string_view generatedName);

private:
    OpenedComponent() = default;

    host::DirectoryHandle component_;
    // Subfolders opened so far, by their part of the generated name ("sub" or "sub\deeper").
    std::map<std::string, host::DirectoryHandle, std::less<>> folders_;
};
