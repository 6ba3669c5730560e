#include "widgets/dialog_utilities.h"

#include <QWidget>

#include "host/window_model/centre_over_owner.h"
#include "widgets/host_dialog.h"
#include "widgets/screen_coordinates.h"

namespace widgets {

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

}  // namespace widgets
