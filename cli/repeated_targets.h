// File pairs of one template whose generated files turn out the same once the names are
// expanded: the windowed program writes each in turn, so the last one silently wins;
// quorvel-gen generates the first and refuses the others.
#pragma once

#include "engine/generation_plan.h"

#include <cstddef>
#include <string>
#include <vector>

namespace cli {

struct RepeatedTarget {
    std::size_t index = 0;    // of the pair that would write the file again, in list order
    std::size_t earlier = 0;  // of the first pair that writes it
};

// The same file: the generated paths in native form, "." and ".." parts and doubled
// separators resolved as written.
std::vector<RepeatedTarget> FindRepeatedTargets(const std::vector<PlannedFile>& plan);

// The same file for a user: the native path, normalised as FindRepeatedTargets compares it.
std::string ComparablePath(const std::string& hostPath);

}  // namespace cli
