/*
 * Classifies a path for the output-directory check and maps the resulting code to the message the
 * user sees.
 */
#include "engine/check_directory.h"

#include "host/files/file_system.h"
#include "resources/message_ids.h"

std::int32_t CheckDirectory(std::string_view path) {
    // The drive test comes first, so a path on an absent drive gives DIRECTORY_BAD_DRIVE even
    // though querying it would also fail.
    if (host::HasDriveSpecification(path) && !host::IsDriveLetterPresent(path[0])) return DIRECTORY_BAD_DRIVE;
    auto info = host::QueryPathInfo(path);
    if (!info) return DIRECTORY_BAD_PATH;
    if (!info->isDirectory()) return DIRECTORY_IS_FILE;
    return DIRECTORY_OK;
}

std::optional<Problem> DirectoryProblem(std::int32_t directoryCode) {
    switch (directoryCode) {
        case DIRECTORY_BAD_DRIVE: return Problem{MessageId::DriveNotValid};
        case DIRECTORY_BAD_PATH: return Problem{MessageId::DirectoryNotValid};
        case DIRECTORY_IS_FILE: return Problem{MessageId::DirectoryIsFile};
        // DIRECTORY_OK and any code not listed give no problem.
        default: return std::nullopt;
    }
}
