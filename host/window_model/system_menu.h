// A model of a window's system menu: the standard commands with their attribute words,
// held in the drop-down below the menu's one top-level item. Qt has no system menu, so
// this model decides which title-bar buttons a window gets.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/window_model/frame_style.h"

namespace host {

enum class SystemCommand { Hide, Restore, Size, Move, Minimize, Maximize, Close, WindowList };

// The order in which RemoveDisabledItems examines the commands.
constexpr std::array<SystemCommand, 8> SystemCommandsInOrder = {
    SystemCommand::Hide,     SystemCommand::Restore,  SystemCommand::Size,  SystemCommand::Move,
    SystemCommand::Minimize, SystemCommand::Maximize, SystemCommand::Close, SystemCommand::WindowList,
};

struct SystemMenuItem {
    std::optional<SystemCommand> command;  // none for the item that holds the drop-down
    std::uint32_t attribute = 0;
    std::vector<SystemMenuItem> submenu;
};

struct TitleBarButtons {
    bool systemMenu = false;
    bool minimize = false;
    bool maximize = false;
    bool close = false;
    bool operator==(const TitleBarButtons&) const = default;
};

class SystemMenu {
public:
    SystemMenu() = default;
    explicit SystemMenu(std::vector<SystemMenuItem> items) : items_(std::move(items)) {}

    // The menu that a frame with these words gets; empty without "sysmenu". Commands the
    // frame cannot carry out are present but disabled.
    static SystemMenu ForFrame(const FrameStyle& frame);

    // Both search submenus as well as the top level.
    std::optional<std::uint32_t> attribute(SystemCommand command) const;
    bool deleteItem(SystemCommand command);

    bool empty() const { return items_.empty(); }
    const std::vector<SystemMenuItem>& items() const { return items_; }

    // A button for each command that is there and enabled.
    TitleBarButtons titleBarButtons() const;

private:
    std::vector<SystemMenuItem> items_;
};

// Deletes each of the eight commands whose attribute word is exactly the disabled bit.
void RemoveDisabledItems(SystemMenu& menu);

}  // namespace host
