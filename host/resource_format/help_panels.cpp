/*
 * Finds help panels for windows and their items from a module's help table and the subtables its
 * rows name. FromModule copies the table and those subtables, row finds a window's row, and the
 * item and extended lookups both go through it.
 */
#include "host/resource_format/help_panels.h"

namespace host {

HelpPanels::HelpPanels(HelpTable table, std::vector<HelpSubtable> subtables)
    : table_(std::move(table)), subtables_(std::move(subtables)) {}

std::optional<HelpPanels> HelpPanels::FromModule(const ResourceModule& module, int tableId) {
    auto table = module.helpTables.find(tableId);
    if (table == module.helpTables.end()) return std::nullopt;
    std::vector<HelpSubtable> subtables;
    for (const HelpTableRow& row : table->second.rows) {
        auto subtable = module.helpSubtables.find(row.subtable);
        // A row naming a subtable the module lacks is skipped, so that window's items get no
        // panel.
        if (subtable != module.helpSubtables.end()) subtables.push_back(subtable->second);
    }
    return HelpPanels(table->second, std::move(subtables));
}

const HelpTableRow* HelpPanels::row(int windowId) const {
    for (const HelpTableRow& row : table_.rows) {
        if (row.window == windowId) return &row;
    }
    return nullptr;
}

bool HelpPanels::hasWindow(int windowId) const { return row(windowId) != nullptr; }

std::optional<int> HelpPanels::itemPanel(int windowId, int itemId) const {
    const HelpTableRow* windowRow = row(windowId);
    if (!windowRow) return std::nullopt;
    for (const HelpSubtable& subtable : subtables_) {
        // A subtable named by several rows is copied once per row; the first matching item found
        // is returned.
        if (subtable.id != windowRow->subtable) continue;
        for (const auto& [item, panel] : subtable.entries) {
            if (item == itemId) return panel;
        }
    }
    return std::nullopt;
}

std::optional<int> HelpPanels::extendedPanel(int windowId) const {
    const HelpTableRow* windowRow = row(windowId);
    // An extendedPanel of 0 means the window has none.
    if (!windowRow || windowRow->extendedPanel == 0) return std::nullopt;
    return windowRow->extendedPanel;
}

}  // namespace host
