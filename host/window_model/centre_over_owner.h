// Where a dialog goes when it is centred over the window that owns it (or the screen).
#pragma once

#include "host/window_model/window_geometry.h"

namespace host {

// The new lower-left corner, worked out in 16-bit signed arithmetic: centred over the
// owner, then kept 8 pixels inside the owner's left edge and 14 below its top edge,
// then kept on the screen (the screen limits win). Pass the screen as the owner to
// centre on the desktop.
WindowPosition CentredOverOwner(const WindowRect& dialog, const WindowRect& owner, ScreenSize screen);

}  // namespace host
