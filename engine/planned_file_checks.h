// What every run checks of a planned file before it touches the file: the same refusals
// for Generate and for an update.
#pragma once

#include "engine/file_failure.h"
#include "engine/generate.h"
#include "engine/generation_plan.h"
#include "engine/opened_component.h"
#include "engine/protected_files.h"

#include <optional>
#include <string_view>

// Why the planned file may not be written at all: a name that leaves its directory or is
// empty, the record folder, or a file of the catalogue itself.
std::optional<FileFailure> PlannedFileRefusal(const PlannedFile& file, const ProtectedFiles& protectedFiles);

// The failure for a folder on the way to the file that could not be opened: one refused
// on purpose is named; one that is missing or no folder fails the file as opening it would.
FileFailure FolderFailureOf(std::string_view componentDirectory, const PlannedFile& file,
                            const OpenedComponent::FolderFailure& failed);

// The file that failed and why, for an expansion that did not generate it: the one place
// the steps become messages.
FileFailure ExpansionFailure(const PlannedFile& file, const FileExpansionOutcome& outcome);
