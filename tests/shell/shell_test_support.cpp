#include "shell_test_support.h"

#include <QApplication>

#include "host/centre_over_owner.h"
#include "host/ui/host_dialog.h"
#include "host/ui/screen_coordinates.h"

namespace shell_test {

host::WindowPosition CentredWithItsFrame(const QWidget& dialog, const host::WindowRect& owner) {
    return host::CentredOverOwner(host::ui::HostWindowRect(dialog), owner, host::ui::DesktopSize());
}

host::ui::HostDialog* VisibleDialog(int dialogId) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<host::ui::HostDialog*>(widget);
        if (dialog && dialog->id() == dialogId && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

}  // namespace shell_test
