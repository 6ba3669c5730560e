// The Qt window flags of a top-level dialog: its frame words decide the title bar and
// border, what is left of its system menu decides the title-bar buttons, and an owner
// makes it a dialog rather than an application window.
#pragma once

#include <Qt>

#include "host/frame_style.h"
#include "host/system_menu.h"

namespace host::ui {

Qt::WindowFlags TopLevelWindowFlags(const host::FrameStyle& frame, const host::TitleBarButtons& buttons, bool owned);

}  // namespace host::ui
