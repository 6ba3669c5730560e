/*
 * Creates the procedure behind each notebook page and each of the Template menu's two dialogs;
 * each procedure holds the process state, and the two dialog procedures also hold the message box
 * service. Callers own what comes back: the main window keeps the page procedures for the window's
 * lifetime and makes each dialog procedure for a single modal run.
 */
#include "shell/page_procedures.h"

#include "pages/add_template_dialog.h"
#include "pages/part_page.h"
#include "pages/remove_template_dialog.h"
#include "pages/settings_page.h"
#include "pages/template_page.h"

// The three page makers take only the state, so they match PageProcedureMaker and can sit directly
// in the main window's page table.
std::unique_ptr<widgets::DialogProcedure> MakeTemplatePageProcedure(ProcessState& state) {
    return std::make_unique<TemplatePage>(state);
}

std::unique_ptr<widgets::DialogProcedure> MakePartPageProcedure(ProcessState& state) {
    return std::make_unique<PartPage>(state);
}

std::unique_ptr<widgets::DialogProcedure> MakeSettingsPageProcedure(ProcessState& state) {
    return std::make_unique<SettingsPage>(state);
}

std::unique_ptr<widgets::DialogProcedure> MakeAddTemplateProcedure(ProcessState& state,
                                                                   host::MessageBoxService& boxes) {
    return std::make_unique<AddTemplateDialog>(state, boxes);
}

std::unique_ptr<widgets::DialogProcedure> MakeRemoveTemplateProcedure(ProcessState& state,
                                                                      host::MessageBoxService& boxes) {
    return std::make_unique<RemoveTemplateDialog>(state, boxes);
}
