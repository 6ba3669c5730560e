// The files that generation must never replace: the definition file and every template
// file of its catalogue. They are known by device and inode, so a generated path that
// reaches one of them another way (another spelling, a link, the same directory under
// another name) is recognised too.
#pragma once

#include "catalogue/template_catalogue.h"
#include "engine/symtable.h"
#include "host/object_model.h"

#include <cstdint>
#include <set>
#include <string_view>
#include <utility>

class ProtectedFiles {
public:
    // Template names are expanded against symbols as generation expands them.
    ProtectedFiles(host::Environment* env, const Catalogue& catalogue, SymbolTable& symbols,
                   std::string_view templateDirectory, std::string_view definitionPath);

    // True when writing the generated file at this host path would replace one of them.
    bool wouldReplace(std::string_view generatedPath) const;

private:
    void add(std::string_view hostPath);

    std::set<std::pair<std::uint64_t, std::uint64_t>> identities_;
};
