/*
 * Builds and edits a window's system menu. ForFrame makes one drop-down whose items are enabled or
 * disabled by the frame flags. attribute and deleteItem search the item tree depth first.
 * titleBarButtons reads the menu back into the title-bar buttons to offer, and RemoveDisabledItems
 * prunes items whose attribute is exactly the disabled bit.
 */
#include "host/window_model/system_menu.h"

#include "host/resource_format/resources.h"

namespace host {
namespace {

// Depth first: an item's own submenu is searched before its later siblings, and the first match
// wins.
const SystemMenuItem* Find(const std::vector<SystemMenuItem>& items, SystemCommand command) {
    for (const SystemMenuItem& item : items) {
        if (item.command == command) return &item;
        if (const SystemMenuItem* found = Find(item.submenu, command)) return found;
    }
    return nullptr;
}

// Deletes only the first match, in the same order Find uses. It returns at once after erase,
// because erase invalidates the iterator.
bool Delete(std::vector<SystemMenuItem>& items, SystemCommand command) {
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->command == command) {
            items.erase(it);
            return true;
        }
        if (Delete(it->submenu, command)) return true;
    }
    return false;
}

// Named for the condition that enables the item: true gives 0 and false gives the disabled bit.
std::uint32_t EnabledUnless(bool enabled) { return enabled ? 0 : MenuAttributeDisabled; }

}  // namespace

SystemMenu SystemMenu::ForFrame(const FrameStyle& frame) {
    // Without sysmenu the menu is empty, so titleBarButtons reports no button at all.
    if (!frame.systemMenu) return {};
    SystemMenuItem dropDown;
    dropDown.submenu = {
        {SystemCommand::Restore, MenuAttributeDisabled, {}},  // a new window is neither minimized nor maximized
        {SystemCommand::Move, 0, {}},
        {SystemCommand::Size, EnabledUnless(frame.sizeBorder), {}},
        {SystemCommand::Minimize, EnabledUnless(frame.minimizeButton), {}},
        {SystemCommand::Maximize, EnabledUnless(frame.maximizeButton), {}},
        {SystemCommand::Hide, MenuAttributeDisabled, {}},
        {SystemCommand::Close, 0, {}},
        {SystemCommand::WindowList, 0, {}},
    };
    return SystemMenu({dropDown});
}

std::optional<std::uint32_t> SystemMenu::attribute(SystemCommand command) const {
    if (const SystemMenuItem* item = Find(items_, command)) return item->attribute;
    return std::nullopt;
}

bool SystemMenu::deleteItem(SystemCommand command) { return Delete(items_, command); }

TitleBarButtons SystemMenu::titleBarButtons() const {
    auto usable = [this](SystemCommand command) {
        std::optional<std::uint32_t> word = attribute(command);
        // A missing item counts the same as a disabled one.
        return word && (*word & MenuAttributeDisabled) == 0;
    };
    TitleBarButtons buttons;
    buttons.systemMenu = !items_.empty();
    buttons.minimize = usable(SystemCommand::Minimize);
    buttons.maximize = usable(SystemCommand::Maximize);
    buttons.close = usable(SystemCommand::Close);
    return buttons;
}

void RemoveDisabledItems(SystemMenu& menu) {
    for (SystemCommand command : SystemCommandsInOrder) {
        // Compared with the whole attribute word, so an item that has other bits besides the
        // disabled bit is kept. Only the first match of each command is deleted.
        if (menu.attribute(command) == MenuAttributeDisabled) menu.deleteItem(command);
    }
}

}  // namespace host
