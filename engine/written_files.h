// Files a run has written beside their targets, put in place together after one sync:
// many small files then cost one wait for the device, not one each.
#pragma once

#include "engine/component_recording.h"
#include "engine/file_failure.h"
#include "engine/opened_component.h"
#include "host/files/file_replacement.h"
#include "host/files/file_write.h"

#include <vector>

struct WrittenFile {
    RunFile* file;
    host::FileReplacement written;
};

// Syncs once and renames each into its place. A failed sync leaves every target as it
// was: each file then fails, and its run no longer counts it as generated.
void PlaceWrittenFiles(const OpenedComponent& component, host::FileWriteService& steps,
                       std::vector<WrittenFile>& written, std::vector<FileFailure>& failures);

// Up to this many files a run syncs each as it is written.
inline constexpr std::size_t SyncedOneByOne = 4;
