// What an update did or, in a dry run, would do, as quorvel-gen tells it: a line per file
// on standard output ("updated", "merged", "conflict", "added", "removed", "kept",
// "deleted by you", a tab, the name), each followed by its diff when asked for; failures
// on standard error as generate prints them.
#pragma once

#include "engine/component_update.h"

#include <map>
#include <string>

namespace cli {

// The exit status: 2 when a file failed, 3 when a conflict remains, 0 otherwise.
int ReportUpdate(const UpdateResult& result, const std::map<std::string, std::string>& diffs = {});

}  // namespace cli
