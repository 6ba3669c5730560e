/*
 * Helpers for the shell's widget tests: the centred position a dialog should take, measured with
 * its window-system frame, and lookup of a shown host dialog by resource id.
 */
#include "shell_test_support.h"

#include <QApplication>

#include "host/window_model/centre_over_owner.h"
#include "widgets/host_dialog.h"
#include "widgets/screen_coordinates.h"

namespace shell_test {

host::WindowPosition CentredWithItsFrame(const QWidget& dialog, const host::WindowRect& owner) {
    // The dialog's frame-inclusive rectangle is used rather than the widget's own size.
    return host::CentredOverOwner(widgets::HostWindowRect(dialog), owner, widgets::DesktopSize());
}

widgets::HostDialog* VisibleDialog(int dialogId) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<widgets::HostDialog*>(widget);
        if (dialog && dialog->id() == dialogId && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

}  // namespace shell_test
