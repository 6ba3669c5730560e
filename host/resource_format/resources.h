// Resources as plain data: string tables, dialog templates, menus and help tables,
// read from the text resource-script format (see resource_script.h).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host {

// Positions and sizes are in dialog units, origin at the template's lower left, y upwards.
struct ControlTemplate {
    int id = -1;                     // -1: no id of its own
    std::string kind;                // STATIC, GROUPBOX, ENTRY, PUSHBUTTON, RADIOBUTTON, COMBOBOX, LISTBOX, NOTEBOOK
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::vector<std::string> flags;  // lower-case style words, in script order
    bool hasFlag(const std::string& flag) const;
};

struct DialogTemplate {
    int id = 0;
    std::string title;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::vector<std::string> flags;
    std::vector<ControlTemplate> controls;
    bool hasFlag(const std::string& flag) const;
    const ControlTemplate* control(int controlId) const;
};

struct MenuItem {
    enum class Kind { Item, Submenu, Separator };
    Kind kind = Kind::Item;
    int id = -1;
    std::string text;                // "~" marks the mnemonic; a tab starts the key name
    std::uint32_t style = 0;
    std::uint32_t attribute = 0;
    std::vector<MenuItem> items;     // a submenu's items
};

struct MenuTemplate {
    int id = 0;
    std::vector<MenuItem> items;
};

struct HelpTableRow {
    int window = 0;
    int subtable = 0;
    int extendedPanel = 0;
};

struct HelpTable {
    int id = 0;
    std::vector<HelpTableRow> rows;
};

struct HelpSubtable {
    int id = 0;
    std::vector<std::pair<int, int>> entries;  // item or control id, help panel
};

enum class ResourceType { String, Dialog, Menu, HelpTable, HelpSubtable };

struct ResourceKey {
    ResourceType type;
    int id;
    bool operator==(const ResourceKey&) const = default;
};

// Menu item attribute bits that the flag words set.
constexpr std::uint32_t MenuAttributeChecked = 0x2000;
constexpr std::uint32_t MenuAttributeDisabled = 0x4000;

// Everything one module (the executable, or a resource library) holds.
struct ResourceModule {
    std::map<int, std::string> strings;
    std::map<int, DialogTemplate> dialogs;
    std::map<int, MenuTemplate> menus;
    std::map<int, HelpTable> helpTables;
    std::map<int, HelpSubtable> helpSubtables;

    std::optional<std::string> string(int id) const;
    const DialogTemplate* dialog(int id) const;
    const MenuTemplate* menu(int id) const;
    const HelpTable* helpTable(int id) const;
    const HelpSubtable* helpSubtable(int id) const;

    // Every resource the module holds, by type and then id.
    std::vector<ResourceKey> enumerate() const;
};

}  // namespace host
