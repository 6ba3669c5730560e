#include "pages/template_page.h"

#include "host/ui/host_dialog.h"
#include "pages/template_list.h"
#include "shell/app_state.h"

#include <cstdint>

using host::ui::HostDialog;
using host::ui::Notification;

bool TemplatePage::initialise(HostDialog& dialog, void*) {
    ListTemplateDescriptions(dialog, TemplateList);
    // Notifies at once, so the first template's symbols are stored before the page shows;
    // with an empty catalogue it does nothing.
    dialog.selectItem(TemplateList, 0);
    SelectedTemplateIndex = 0;
    return false;
}

void TemplatePage::control(HostDialog& dialog, int controlId, Notification notification) {
    if (controlId != TemplateList || notification != Notification::SelectionChanged) return;
    const QuorvelTemplate* chosen = SelectedTemplate(dialog, TemplateList);
    if (!chosen) return;
    SelectedTemplateIndex = static_cast<std::uint16_t>(dialog.selectedItem(TemplateList));
    AppSymbolTable->addSymbol(AppEnvironment, "parentname", chosen->_get_parentName(AppEnvironment));
    AppSymbolTable->addSymbol(AppEnvironment, "parentfilename", chosen->_get_parentFilename(AppEnvironment));
    dialog.setItemText(TemplateText, chosen->_get_text(AppEnvironment));
}
