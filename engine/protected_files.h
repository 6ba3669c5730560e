// The files that generation must never replace: the definition file and every template
// file of its catalogue. They are known by device and inode, so a generated path that
// reaches one of them another way (another spelling, a link, the same directory under
// another name) is recognised too.
#pragma once

#include "engine/generation_context.h"

#include <cstdint>
#include <set>
#include <string_view>
#include <utility>

class ProtectedFiles {
public:
    // The files of every template of the context's catalogue, their names expanded
    // against its symbols as generation expands them.
    ProtectedFiles(const GenerationContext& context, std::string_view templateDirectory,
                   std::string_view definitionPath);

    // True when writing the generated file at this host path would replace one of them.
    bool wouldReplace(std::string_view generatedPath) const;

private:
    void add(std::string_view hostPath);

    std::set<std::pair<std::uint64_t, std::uint64_t>> identities_;
};
