/*
 * Default handlers: initialise sets no focus, a command dismisses only a top-level dialog, closing
 * dismisses with CommandCancel, and all else is ignored.
 */
#include "widgets/dialog_procedure.h"

#include "widgets/host_dialog.h"

namespace widgets {

bool DialogProcedure::initialise(HostDialog&, void*) { return false; }

void DialogProcedure::command(HostDialog& dialog, int commandId) {
    if (dialog.isWindow()) dialog.dismiss(commandId);
}

void DialogProcedure::control(HostDialog&, int, Notification) {}

void DialogProcedure::closeRequest(HostDialog& dialog) { dialog.dismiss(CommandCancel); }

void DialogProcedure::privateMessage(HostDialog&) {}

}  // namespace widgets
