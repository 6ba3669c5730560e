/*
 * Shows the product information dialog modally over its owner, centred on it, with its help linked
 * to the given help instance.
 */
#include "shell/product_info_dialog.h"

#include "widgets/dialog_utilities.h"
#include "widgets/help_instance.h"
#include "widgets/host_dialog.h"
#include "resources/executable_resources.h"
#include "resources/resource_ids.h"

bool ProductInfoDialogProcedure::initialise(widgets::HostDialog& dialog, void*) {
    widgets::RemoveDisabledSystemMenuItems(dialog);
    // The dialog is centred over the owner that Run was given, not over the desktop.
    widgets::CentreOverOwner(dialog, dialog.owner());
    widgets::AssociateHelp(help_, dialog);
    return false;
}

void RunProductInfoDialog(widgets::HostDialog& owner, widgets::HelpInstance* help) {
    const host::DialogTemplate* dialogTemplate = ExecutableResources().dialog(ResourceId::ProductInfoDialog);
    // A missing dialog resource makes the command do nothing.
    if (!dialogTemplate) return;
    ProductInfoDialogProcedure procedure(help);
    widgets::HostDialog::Run(*dialogTemplate, procedure, &owner);
}
