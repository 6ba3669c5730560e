#include "host/ui/dialog_utilities.h"

#include <QWidget>

#include "host/centre_over_owner.h"
#include "host/ui/host_dialog.h"
#include "host/ui/screen_coordinates.h"

namespace host::ui {

void RemoveDisabledSystemMenuItems(HostDialog& dialog) {
    host::RemoveDisabledItems(dialog.systemMenu());
    dialog.applySystemMenu();
}

void CentreOverOwner(HostDialog& dialog, QWidget* owner) {
    const host::WindowRect ownerRect = owner ? HostWindowRect(*owner->window()) : DesktopRect();
    const host::ScreenSize screen = DesktopSize();
    // By the dialog's size with its frame, which a hidden dialog does not have yet.
    dialog.placeBy([ownerRect, screen](const host::WindowRect& frame) {
        return host::CentredOverOwner(frame, ownerRect, screen);
    });
}

}  // namespace host::ui
