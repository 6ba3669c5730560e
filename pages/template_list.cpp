#include "pages/template_list.h"

#include "host/ui/host_dialog.h"
#include "shell/app_state.h"

void ListTemplateDescriptions(host::ui::HostDialog& dialog, int listId) {
    for (const QuorvelTemplate* model : TemplateCatalogue)
        dialog.insertItem(listId, model->_get_description(AppEnvironment));
}

const QuorvelTemplate* SelectedTemplate(const host::ui::HostDialog& dialog, int listId) {
    const int index = dialog.selectedItem(listId);
    return index < 0 ? nullptr : TemplateCatalogue.at(static_cast<std::size_t>(index));
}
