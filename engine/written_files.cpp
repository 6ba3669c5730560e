/*
 * Moves a run's closed temporary files onto their targets after a single file-system sync, and
 * records as a failure each one that could not be placed.
 */
#include "engine/written_files.h"

#include "resources/message_ids.h"

void PlaceWrittenFiles(const OpenedComponent& component, host::FileWriteService& steps,
                       std::vector<WrittenFile>& written, std::vector<FileFailure>& failures) {
    if (written.empty()) return;
    steps.before(host::FileWriteService::Step::Sync);
    const std::error_code unsynced = host::SyncFileSystem(component.handle());
    for (WrittenFile& each : written) {
        std::error_code failed = unsynced;
        // A failed sync places nothing: each temporary is removed and its target stays as it was.
        if (failed) {
            each.written.discard();
        } else {
            failed = each.written.place();
        }
        if (!failed) continue;
        each.file->generated = false;
        failures.push_back({each.file->planned->generatedPath, {MessageId::OutputFileNotWritten, failed}});
    }
    // Emptied so that no replacement is placed or discarded twice.
    written.clear();
}
