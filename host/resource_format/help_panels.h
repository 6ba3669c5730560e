// Which help panel belongs to a window, a menu item or a control: the help table has one
// row per window with its general (extended) panel and the subtable of its items.
#pragma once

#include <optional>
#include <vector>

#include "host/resource_format/resources.h"

namespace host {

class HelpPanels {
public:
    HelpPanels() = default;
    HelpPanels(HelpTable table, std::vector<HelpSubtable> subtables);

    // The table with this id and the subtables its rows name, taken from the module;
    // nothing when the module has no such table.
    static std::optional<HelpPanels> FromModule(const ResourceModule& module, int tableId);

    bool hasWindow(int windowId) const;
    // The panel of an item of the window's subtable; nothing when either is missing.
    std::optional<int> itemPanel(int windowId, int itemId) const;
    std::optional<int> extendedPanel(int windowId) const;

private:
    const HelpTableRow* row(int windowId) const;

    HelpTable table_;
    std::vector<HelpSubtable> subtables_;
};

}  // namespace host
