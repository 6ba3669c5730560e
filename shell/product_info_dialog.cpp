#include "shell/product_info_dialog.h"

#include "host/ui/dialog_utilities.h"
#include "host/ui/help_instance.h"
#include "host/ui/host_dialog.h"
#include "resources/executable_resources.h"
#include "resources/resource_ids.h"

bool ProductInfoDialogProcedure::initialise(host::ui::HostDialog& dialog, void*) {
    host::ui::RemoveDisabledSystemMenuItems(dialog);
    host::ui::CentreOverOwner(dialog, dialog.owner());
    host::ui::AssociateHelp(help_, dialog);
    return false;
}

void RunProductInfoDialog(host::ui::HostDialog& owner, host::ui::HelpInstance* help) {
    const host::DialogTemplate* dialogTemplate = ExecutableResources().dialog(ResourceId::ProductInfoDialog);
    if (!dialogTemplate) return;
    ProductInfoDialogProcedure procedure(help);
    host::ui::HostDialog::Run(*dialogTemplate, procedure, &owner);
}
