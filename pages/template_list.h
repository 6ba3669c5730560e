// The catalogue as the template page and the Remove dialog list it.
#pragma once

#include <string_view>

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

// Shows the explanation of the list's chosen template in the text under it, and makes it
// the list's description, so a screen reader reads it with the list.
void ShowTemplateExplanation(widgets::HostDialog& dialog, int listId, int textId, std::string_view explanation);
