/*
 * Lookups over a ResourceModule's id-keyed maps and over a dialog's control list. Each pointer
 * returned points into the module itself and is null when the id is absent. string() returns a
 * copy of the text instead. Style flags are matched as exact, case-sensitive strings.
 */
#include "host/resource_format/resources.h"

#include <algorithm>

namespace host {
namespace {

// A linear search comparing whole strings, so "Visible" does not match "visible".
bool ContainsFlag(const std::vector<std::string>& flags, const std::string& flag) {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

template <typename Map>
const typename Map::mapped_type* Find(const Map& map, int id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

bool ControlTemplate::hasFlag(const std::string& flag) const { return ContainsFlag(flags, flag); }

bool DialogTemplate::hasFlag(const std::string& flag) const { return ContainsFlag(flags, flag); }

// A linear search in control order. When several controls share an id the first one wins, so -1
// finds the first control without an id of its own.
const ControlTemplate* DialogTemplate::control(int controlId) const {
    for (const auto& c : controls)
        if (c.id == controlId) return &c;
    return nullptr;
}

std::optional<std::string> ResourceModule::string(int id) const {
    if (const auto* text = Find(strings, id)) return *text;
    return std::nullopt;
}

const DialogTemplate* ResourceModule::dialog(int id) const { return Find(dialogs, id); }
const MenuTemplate* ResourceModule::menu(int id) const { return Find(menus, id); }
const HelpTable* ResourceModule::helpTable(int id) const { return Find(helpTables, id); }
const HelpSubtable* ResourceModule::helpSubtable(int id) const { return Find(helpSubtables, id); }

// Each std::map iterates in ascending id order. The keys therefore come grouped by type in the
// order of these loops, and sorted by id within each type.
std::vector<ResourceKey> ResourceModule::enumerate() const {
    std::vector<ResourceKey> keys;
    for (const auto& [id, _] : strings) keys.push_back({ResourceType::String, id});
    for (const auto& [id, _] : dialogs) keys.push_back({ResourceType::Dialog, id});
    for (const auto& [id, _] : menus) keys.push_back({ResourceType::Menu, id});
    for (const auto& [id, _] : helpTables) keys.push_back({ResourceType::HelpTable, id});
    for (const auto& [id, _] : helpSubtables) keys.push_back({ResourceType::HelpSubtable, id});
    return keys;
}

}  // namespace host
