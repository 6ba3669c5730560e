// The catalogue as the template page and the Remove dialog list it.
#pragma once

namespace widgets {
class HostDialog;
}
class QuorvelTemplate;
class ProcessState;

// Appends the description of every template of the catalogue, in catalogue order, so
// that an entry's index is its template's index.
void ListTemplateDescriptions(widgets::HostDialog& dialog, int listId, ProcessState& state);

// The template of the list's selected entry; null when nothing is selected.
const QuorvelTemplate* SelectedTemplate(const widgets::HostDialog& dialog, int listId, const ProcessState& state);
