// What the window tells and asks around a Generate over files the user changed since
// they were generated: the question before anything is written, the merge's outcome and
// where a replacement kept the user's versions.
#pragma once

#include "engine/component_status.h"
#include "engine/component_update.h"
#include "host/message_box.h"

#include <string>
#include <vector>

// The answers of ChangedFilesBox, in the order of its buttons.
enum class ChangedFilesChoice { Merge = 1, Replace = 2, Cancel = 3 };

// Lists each changed or deleted file under the component directory and asks.
host::MessageBoxRequest ChangedFilesBox(const std::string& componentDirectory,
                                        const std::vector<RecordedFileStatus>& changed);

// The merge's box: its failures, or what it did to which file and the conflicts left.
host::MessageBoxRequest MergeBox(const UpdateResult& result);

// Adds where the user's versions are kept to a Generate's box.
void TellKeptVersions(host::MessageBoxRequest& box, const std::string& keptFolder);
