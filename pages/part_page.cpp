#include "pages/part_page.h"

#include "widgets/host_dialog.h"
#include "pages/part_categories.h"
#include "pages/part_fields.h"
#include "state/process_state.h"

using widgets::HostDialog;
using widgets::Notification;

bool PartPage::initialise(HostDialog& dialog, void*) {
    for (const PartField& field : PartFields) dialog.setTextLimit(field.controlId, field.limit);
    for (const char* category : PartCategories) dialog.insertItem(CategoryControl, category);
    // Nothing selected and nothing stored: a symbol exists only once its field was used.
    return false;
}

void PartPage::control(HostDialog& dialog, int controlId, Notification notification) {
    const PartField* field = FindPartField(controlId);
    if (!field) return;
    // A category picked from the list arrives as a change of the entry text too.
    const Notification stores = controlId == CategoryControl ? Notification::TextChanged : Notification::LostFocus;
    if (notification != stores) return;
    state_.AppSymbolTable->addSymbol(state_.AppEnvironment.get(), field->symbol,
                                     dialog.itemText(controlId, static_cast<std::size_t>(field->limit)));
}
