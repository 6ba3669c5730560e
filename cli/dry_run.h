// `quorvel-gen generate --dry-run`: the same checks and the same plan as generating,
// with nothing written. Each template file and the file it would become go to standard
// output, tab-separated; what would fail or surprise goes to standard error.
#pragma once

#include "cli/generation_setup.h"

namespace cli {

// 1 when a check refuses, 2 when some file would not be generated (its template file is
// missing or unreadable, a name leaves its directory, the target cannot be created or
// replaced because its directory refuses new files or is missing, the component
// directory is a file or a link to nothing, or an earlier pair writes the same file),
// otherwise 0. Targets that exist already and markers without a symbol are warned of
// but change nothing.
int RunDryRun(GenerationSetup& setup);

}  // namespace cli
