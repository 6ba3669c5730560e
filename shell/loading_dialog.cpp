/*
 * Reads the template definition file and then the user catalogue into a Catalogue, behind a
 * loading dialog when its resource exists. RunLoadingDialog passes the path as the creation
 * parameter. initialise stores the path, centres the dialog and posts a private message.
 * privateMessage then does the reading, shows each outcome box and dismisses the dialog with 0.
 * Both paths read in the same order and show the same boxes.
 */
#include "shell/loading_dialog.h"

#include "catalogue/template_loader.h"
#include "widgets/dialog_utilities.h"
#include "widgets/host_dialog.h"
#include "messages/outcome_messages.h"
#include "resources/executable_resources.h"
#include "resources/resource_ids.h"

LoadingDialogProcedure::LoadingDialogProcedure(Catalogue& catalogue, host::MessageBoxService& boxes)
    : catalogue_(catalogue), boxes_(boxes) {}

bool LoadingDialogProcedure::initialise(widgets::HostDialog& dialog, void* creationParameter) {
    // The path is copied into the procedure so that privateMessage, which runs later, still has
    // it; a null parameter leaves the path empty.
    if (creationParameter) definitionPath_ = *static_cast<const std::string*>(creationParameter);
    widgets::CentreOverOwner(dialog, nullptr);
    // Posting the message instead of reading here lets initialise return and the dialog appear
    // first; the reading happens when the posted message arrives.
    dialog.postPrivateMessage();
    return false;
}

void LoadingDialogProcedure::privateMessage(widgets::HostDialog& dialog) {
    // The boxes come while the dialog is still up, over it, as the reading found them.
    ShowDefinitionOutcome(boxes_, LoadTemplateDefinitionFile(definitionPath_, catalogue_));
    ShowUserCatalogueOutcome(boxes_, LoadUserCatalogue(catalogue_));
    // Dismissing only after both boxes have been shown keeps the dialog up behind them until the
    // user has closed each one.
    dialog.dismiss(0);
}

void RunLoadingDialog(const std::string& definitionPath, Catalogue& catalogue, host::MessageBoxService& boxes) {
    const host::DialogTemplate* dialogTemplate = ExecutableResources().dialog(ResourceId::LoadingDialog);
    LoadingDialogProcedure procedure(catalogue, boxes);
    // The local copy is passed by address as the creation parameter and stays alive for the whole
    // Run call.
    std::string path = definitionPath;
    if (!dialogTemplate) {
        // Without its resource the file is still read, only without the dialog.
        ShowDefinitionOutcome(boxes, LoadTemplateDefinitionFile(path, catalogue));
        ShowUserCatalogueOutcome(boxes, LoadUserCatalogue(catalogue));
        return;
    }
    widgets::HostDialog::Run(*dialogTemplate, procedure, nullptr, &path);
}
