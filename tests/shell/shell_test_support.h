// What the shell's widget tests share: the profile as it lies on disk and where dialogs lie.
#pragma once

#include <QString>
#include <QVariant>

#include <map>

#include "host/window_geometry.h"

class QWidget;

namespace host::ui {
class HostDialog;
}

namespace shell_test {

// Removes every entry of the program's profile group.
void ClearProfile();

// The program's profile group as the file on disk holds it, read from a copy so that
// no value cached in this process gets in the way. Empty when there is no file.
std::map<QString, QVariant> ProfileOnDisk();

// Where a shown dialog centred over the owner lies: centred by its size with the frame
// the window system gave it.
host::WindowPosition CentredWithItsFrame(const QWidget& dialog, const host::WindowRect& owner);

// The visible top-level host dialog made from this resource, or null.
host::ui::HostDialog* VisibleDialog(int dialogId);

}  // namespace shell_test
