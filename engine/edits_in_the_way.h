// Before a Generate over an existing component: the files it would replace or recreate
// though the user changed or deleted them since they were generated. Such a file is
// never overwritten silently; the program asks whether to merge, replace or cancel.
#pragma once

#include "engine/component_status.h"
#include "engine/generation_context.h"
#include "host/result.h"

#include <string>
#include <string_view>
#include <vector>

// The recorded files that the run would write and that are no longer as generated, in
// the record's order. Empty for a new component, for one without a record and when no
// file is in the way.
std::vector<RecordedFileStatus> EditsInTheWay(const GenerationContext& context);

// Copies the user's version of each named file (relative, as the record names them) into
// a new folder of the component's record folder, named for the time given ("replaced-"
// and the stamp), with the file's own folders below it; the folder's host path. A file
// that is not there (deleted) is passed over.
host::Result<std::string> KeepUserVersions(std::string_view componentDirectory,
                                           const std::vector<std::string>& names, std::string_view stamp);

// "YYYYMMDD-HHMMSS" of the current time in UTC: the same wherever the user is.
std::string ReplacementStamp();
