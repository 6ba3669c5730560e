// Three-way merge of text by lines: a file the user may have edited since it was
// generated, brought up to what the template generates now, keeping the user's edits.
#pragma once

#include <string>
#include <string_view>

#include "host/result.h"

namespace host {

struct LineMerge {
    enum class Kind { Clean, Conflicts, Binary };
    Kind kind = Kind::Clean;
    // The merged bytes; empty for Binary.
    std::string merged;
    // How many conflict regions `merged` holds.
    unsigned conflicts = 0;
};

// base: what was generated last time; yours: the file as it is now; theirs: what the
// template generates now. Where both sides changed the same lines, both versions are
// written between "<<<<<<< yoursLabel", "=======" and ">>>>>>> theirsLabel" lines (the
// bare marker for an empty label).
// Every line keeps its own line end; the marker lines, and a line end the merge has to
// add after a last line that had none, are CRLF when every line end of the inputs is.
// A side that holds a NUL byte, or one beyond the size libgit2 merges by lines (1023 MiB),
// is not text: Binary, and nothing is merged.
// Fails only when the library does: std::errc::not_enough_memory with its text.
// (std::errc::value_too_large in the unlikely case that lines of the inputs start with
// every marker width from 7 to 65535, so that no width is left for the merge's own.)
Result<LineMerge> MergeLines(std::string_view base, std::string_view yours, std::string_view theirs,
                             std::string_view yoursLabel, std::string_view theirsLabel);

}  // namespace host
