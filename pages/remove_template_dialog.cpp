/*
 * Drives the Remove template dialog. It lists each template's description, shows the selected
 * template's text beneath the list as the selection moves, and answers Remove with a not-available
 * box.
 */
#include "pages/remove_template_dialog.h"

#include "widgets/host_dialog.h"
#include "pages/template_dialogs_shared.h"
#include "pages/template_list.h"
#include "state/process_state.h"

using widgets::HostDialog;
using widgets::Notification;

RemoveTemplateDialog::RemoveTemplateDialog(ProcessState& state, host::MessageBoxService& boxes)
    : state_(state), boxes_(boxes), help_("remove-template") {}

bool RemoveTemplateDialog::initialise(HostDialog& dialog, void*) {
    // The list must be filled before the selection, so index 0 is the catalogue's first template.
    ListTemplateDescriptions(dialog, TemplateList, state_);
    dialog.selectItem(TemplateList, 0);  // shows the first template's text at once
    SetUpTemplateDialog(dialog, help_, state_.HelpInstance.get());
    return false;
}

// Any other command leaves the dialog open.
void RemoveTemplateDialog::command(HostDialog& dialog, int commandId) {
    if (commandId == RemoveButton) {
        ShowFunctionNotYetAvailable(boxes_, dialog);
    } else if (commandId == widgets::CommandCancel) {
        dialog.dismiss(0);
    }
}

void RemoveTemplateDialog::control(HostDialog& dialog, int controlId, Notification notification) {
    // Only a selection change in the template list is acted on.
    if (controlId != TemplateList || notification != Notification::SelectionChanged) return;
    // Only the text under the list follows: the page's choice stays as it is.
    if (const QuorvelTemplate* shown = SelectedTemplate(dialog, TemplateList, state_))
        ShowTemplateExplanation(dialog, TemplateList, TemplateText, shown->_get_text(state_.AppEnvironment.get()));
}

// Closing the window takes the same path as Cancel.
void RemoveTemplateDialog::closeRequest(HostDialog& dialog) { command(dialog, widgets::CommandCancel); }
