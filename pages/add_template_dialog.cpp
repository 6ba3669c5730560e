#include "pages/add_template_dialog.h"

#include "host/ui/host_dialog.h"
#include "pages/template_dialogs_shared.h"

using host::ui::HostDialog;

AddTemplateDialog::AddTemplateDialog() : help_("add-template") {}

bool AddTemplateDialog::initialise(HostDialog& dialog, void*) {
    SetUpTemplateDialog(dialog, help_);
    return false;
}

void AddTemplateDialog::command(HostDialog& dialog, int commandId) {
    if (commandId == AddButton) {
        ShowFunctionNotYetAvailable(dialog);
    } else if (commandId == host::ui::CommandCancel) {
        dialog.dismiss(0);
    }
    // Any other command leaves the dialog open.
}

void AddTemplateDialog::closeRequest(HostDialog& dialog) { command(dialog, host::ui::CommandCancel); }
