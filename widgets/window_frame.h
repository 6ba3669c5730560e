// The Qt window flags of a top-level dialog: its frame words decide the title bar and
// border, what is left of its system menu decides the title-bar buttons, and an owner
// makes it a dialog rather than an application window.
#pragma once

#include <Qt>

#include "host/window_model/frame_style.h"
#include "host/window_model/system_menu.h"

namespace widgets {

Qt::WindowFlags TopLevelWindowFlags(const host::FrameStyle& frame, const host::TitleBarButtons& buttons, bool owned);

}  // namespace widgets
