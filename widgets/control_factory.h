// One widget for one control of a dialog template.
#pragma once

#include <functional>

#include "host/window_model/dialog_units.h"
#include "host/resource_format/resources.h"
#include "widgets/dialog_procedure.h"

class QWidget;

namespace widgets {

// What the controls report to their dialog.
struct ControlEvents {
    std::function<void(int controlId, Notification notification)> notify;
    std::function<void(int commandId)> command;
    std::function<void()> help;  // a help push button was pressed
};

// Creates the control inside its parent, at the rectangle that the template gives in
// pixels (entry fields and combo boxes get the height their text needs), wired to the
// events. Null for a kind it does not know.
QWidget* CreateControl(const host::ControlTemplate& control, const host::PixelRect& rect, QWidget& parent,
                       const ControlEvents& events);

}  // namespace widgets
