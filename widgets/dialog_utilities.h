// The two utilities that every secondary dialog calls while it initialises.
#pragma once

class QWidget;

namespace widgets {

class HostDialog;

// Strips the dialog's system menu of the commands it cannot use (those whose attribute
// word is the disabled bit alone) and updates its title-bar buttons to match.
void RemoveDisabledSystemMenuItems(HostDialog& dialog);

// Centres the dialog over the owner's window, or over the desktop when owner is null,
// keeping it inside the owner's edges and on the screen. Size and stacking stay.
void CentreOverOwner(HostDialog& dialog, QWidget* owner);

}  // namespace widgets
