#include "pages/remove_template_dialog.h"

#include "host/ui/host_dialog.h"
#include "pages/template_dialogs_shared.h"
#include "pages/template_list.h"
#include "shell/app_state.h"

using host::ui::HostDialog;
using host::ui::Notification;

RemoveTemplateDialog::RemoveTemplateDialog() : help_("remove-template") {}

bool RemoveTemplateDialog::initialise(HostDialog& dialog, void*) {
    ListTemplateDescriptions(dialog, TemplateList);
    dialog.selectItem(TemplateList, 0);  // shows the first template's text at once
    SetUpTemplateDialog(dialog, help_);
    return false;
}

void RemoveTemplateDialog::command(HostDialog& dialog, int commandId) {
    if (commandId == RemoveButton) {
        ShowFunctionNotYetAvailable(dialog);
    } else if (commandId == host::ui::CommandCancel) {
        dialog.dismiss(0);
    }
}

void RemoveTemplateDialog::control(HostDialog& dialog, int controlId, Notification notification) {
    if (controlId != TemplateList || notification != Notification::SelectionChanged) return;
    // Only the text under the list follows: the page's choice stays as it is.
    if (const QuorvelTemplate* shown = SelectedTemplate(dialog, TemplateList))
        dialog.setItemText(TemplateText, shown->_get_text(AppEnvironment));
}

void RemoveTemplateDialog::closeRequest(HostDialog& dialog) { command(dialog, host::ui::CommandCancel); }
