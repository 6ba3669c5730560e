// What the shell's widget tests share: where dialogs lie.
#pragma once

#include "host/window_model/window_geometry.h"

class QWidget;

namespace widgets {
class HostDialog;
}

namespace shell_test {

// Where a shown dialog centred over the owner lies: centred by its size with the frame
// the window system gave it. The arithmetic has its own literal cases
// (centre_over_owner_test); the shell's tests check the wiring.
host::WindowPosition CentredWithItsFrame(const QWidget& dialog, const host::WindowRect& owner);

// The visible top-level host dialog made from this resource, or null.
widgets::HostDialog* VisibleDialog(int dialogId);

}  // namespace shell_test
