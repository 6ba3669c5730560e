#include "pages/template_dialogs_shared.h"

#include "host/message_box.h"
#include "host/ui/dialog_utilities.h"
#include "host/ui/host_dialog.h"
#include "pages/dialog_help_page.h"
#include "messages/message_catalogue.h"

void SetUpTemplateDialog(host::ui::HostDialog& dialog, DialogHelpPage& help, host::ui::HelpInstance* helpInstance) {
    host::ui::RemoveDisabledSystemMenuItems(dialog);
    host::ui::CentreOverOwner(dialog, dialog.owner());
    help.attach(helpInstance, dialog);
}

void ShowFunctionNotYetAvailable(host::ui::HostDialog& dialog) {
    host::MessageBoxRequest request;
    request.text = FunctionNotYetAvailableText;
    request.style = InformationStyle;
    request.owner = static_cast<QWidget*>(&dialog);
    host::ActiveMessageBoxService().show(request);
}
