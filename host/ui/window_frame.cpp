#include "host/ui/window_frame.h"

namespace host::ui {

Qt::WindowFlags TopLevelWindowFlags(const host::FrameStyle& frame, const host::TitleBarButtons& buttons) {
    Qt::WindowFlags flags = Qt::Dialog;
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

}  // namespace host::ui
