#include "pages/template_page.h"

#include "widgets/host_dialog.h"
#include "pages/template_list.h"
#include "settings/generation_symbols.h"
#include "state/process_state.h"

#include <cstdint>

using widgets::HostDialog;
using widgets::Notification;

bool TemplatePage::initialise(HostDialog& dialog, void*) {
    ListTemplateDescriptions(dialog, TemplateList, state_);
    // Notifies at once, so the first template's symbols are stored before the page shows;
    // with an empty catalogue it does nothing.
    dialog.selectItem(TemplateList, 0);
    state_.SelectedTemplateIndex = 0;
    return false;
}

void TemplatePage::control(HostDialog& dialog, int controlId, Notification notification) {
    if (controlId != TemplateList || notification != Notification::SelectionChanged) return;
    const QuorvelTemplate* chosen = SelectedTemplate(dialog, TemplateList, state_);
    if (!chosen) return;
    state_.SelectedTemplateIndex = static_cast<std::uint16_t>(dialog.selectedItem(TemplateList));
    StoreTemplateSymbols(GenerationContextOf(state_), *chosen);
    ShowTemplateExplanation(dialog, TemplateList, TemplateText, chosen->_get_text(state_.AppEnvironment.get()));
}
