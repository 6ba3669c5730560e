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
    dialog.placeAt(host::CentredOverOwner(HostWindowRect(dialog), ownerRect, DesktopSize()));
}

}  // namespace host::ui
