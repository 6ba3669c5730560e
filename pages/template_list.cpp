/*
 * Fills a dialog's list from the template catalogue, maps the selection back to a template, and
 * shows a template's text with the list's accessible description kept in step.
 */
#include "pages/template_list.h"

#include <QLabel>

#include "widgets/host_dialog.h"
#include "state/process_state.h"

void ListTemplateDescriptions(widgets::HostDialog& dialog, int listId, ProcessState& state) {
    // Inserted in catalogue order, which SelectedTemplate relies on to map an index back.
    for (const QuorvelTemplate* model : state.TemplateCatalogue)
        dialog.insertItem(listId, model->_get_description(state.AppEnvironment.get()));
}

const QuorvelTemplate* SelectedTemplate(const widgets::HostDialog& dialog, int listId, const ProcessState& state) {
    const int index = dialog.selectedItem(listId);
    // A negative index means nothing is selected. Any other index goes through at(), which throws
    // when it is out of range.
    return index < 0 ? nullptr : state.TemplateCatalogue.at(static_cast<std::size_t>(index));
}

void ShowTemplateExplanation(widgets::HostDialog& dialog, int listId, int textId, std::string_view explanation) {
    dialog.setItemText(textId, explanation);
    QWidget* list = dialog.control(listId);
    const QLabel* text = dialog.staticText(textId);
    // As the label shows it, after the dialog's own conversion of the text.
    if (list && text) list->setAccessibleDescription(text->text());
}
