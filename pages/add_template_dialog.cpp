/*
 * Drives the Add template dialog. Set-up is shared with the Remove dialog, the Add button answers
 * with a not-available box, and Cancel dismisses the dialog with 0.
 */
#include "pages/add_template_dialog.h"

#include "widgets/host_dialog.h"
#include "pages/template_dialogs_shared.h"
#include "state/process_state.h"

using widgets::HostDialog;

AddTemplateDialog::AddTemplateDialog(ProcessState& state, host::MessageBoxService& boxes)
    : state_(state), boxes_(boxes), help_("add-template") {}

bool AddTemplateDialog::initialise(HostDialog& dialog, void*) {
    SetUpTemplateDialog(dialog, help_, state_.HelpInstance.get());
    return false;
}

void AddTemplateDialog::command(HostDialog& dialog, int commandId) {
    if (commandId == AddButton) {
        // The box is owned by the dialog, which stays open.
        ShowFunctionNotYetAvailable(boxes_, dialog);
    } else if (commandId == widgets::CommandCancel) {
        dialog.dismiss(0);
    }
    // Any other command leaves the dialog open.
}

// Closing the window takes the same path as Cancel.
void AddTemplateDialog::closeRequest(HostDialog& dialog) { command(dialog, widgets::CommandCancel); }
