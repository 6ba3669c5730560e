/*
 * Finds pairs in a plan whose generated paths name the same file once made native and lexically
 * normalised. A map keeps the first index seen for each comparable path.
 */
#include "cli/repeated_targets.h"

#include "host/files/file_system.h"

#include <filesystem>
#include <map>

namespace cli {

std::string ComparablePath(const std::string& hostPath) {
    auto native = host::ToNativePath(hostPath);
    // A path with no native form is compared exactly as given.
    if (!native) return hostPath;
    return std::filesystem::path(*native).lexically_normal().string();
}

std::vector<RepeatedTarget> FindRepeatedTargets(const std::vector<PlannedFile>& plan) {
    std::vector<RepeatedTarget> repeated;
    std::map<std::string, std::size_t> first;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        // A pair that fails for its own reasons writes nothing.
        if (!plan[i].generatedConfined || !plan[i].templateConfined || plan[i].generatedName.empty()) continue;
        auto [known, added] = first.emplace(ComparablePath(plan[i].generatedPath), i);
        // Each later duplicate is paired with the first writer, not the one just before it: three
        // pairs writing one file give {1,0} and {2,0}.
        if (!added) repeated.push_back({i, known->second});
    }
    return repeated;
}

}  // namespace cli
