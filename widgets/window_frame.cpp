#include "widgets/window_frame.h"

namespace widgets {

Qt::WindowFlags TopLevelWindowFlags(const host::FrameStyle& frame, const host::TitleBarButtons& buttons, bool owned) {
    // An owned window is a dialog that the window manager keeps with its owner; one
    // without an owner is an application window of its own, with a task-list entry.
    Qt::WindowFlags flags = owned ? Qt::Dialog : Qt::Window;
    if (!frame.hasAnyBorder()) return flags | Qt::FramelessWindowHint;
    // Customised, so that the window manager adds no button we did not ask for.
    flags |= Qt::CustomizeWindowHint;
    if (frame.titleBar) flags |= Qt::WindowTitleHint;
    if (buttons.systemMenu) flags |= Qt::WindowSystemMenuHint;
    if (buttons.minimize) flags |= Qt::WindowMinimizeButtonHint;
    if (buttons.maximize) flags |= Qt::WindowMaximizeButtonHint;
    if (buttons.close) flags |= Qt::WindowCloseButtonHint;
    return flags;
}

}  // namespace widgets
