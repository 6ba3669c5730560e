/*
 * Holds the set-up and the not-available answer that the Add and Remove template dialogs share.
 */
#include "pages/template_dialogs_shared.h"

#include "widgets/dialog_utilities.h"
#include "widgets/host_dialog.h"
#include "pages/dialog_help_page.h"
#include "messages/message_catalogue.h"

void SetUpTemplateDialog(widgets::HostDialog& dialog, DialogHelpPage& help, widgets::HelpInstance* helpInstance) {
    widgets::RemoveDisabledSystemMenuItems(dialog);
    // Centres the dialog over its owner and attaches help after trimming the system menu.
    widgets::CentreOverOwner(dialog, dialog.owner());
    help.attach(helpInstance, dialog);
}

void ShowFunctionNotYetAvailable(host::MessageBoxService& boxes, widgets::HostDialog& dialog) {
    host::MessageBoxRequest request;
    request.text = FunctionNotYetAvailableText;
    request.style = InformationStyle;
    // No title is set. The dialog owns the box, unlike the desktop-owned catalogue boxes.
    request.owner = static_cast<QWidget*>(&dialog);
    boxes.show(request);
}
