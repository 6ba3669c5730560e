#include "shell/page_procedures.h"

#include "pages/add_template_dialog.h"
#include "pages/part_page.h"
#include "pages/remove_template_dialog.h"
#include "pages/settings_page.h"
#include "pages/template_page.h"

std::unique_ptr<host::ui::DialogProcedure> MakeTemplatePageProcedure() { return std::make_unique<TemplatePage>(); }

std::unique_ptr<host::ui::DialogProcedure> MakePartPageProcedure() { return std::make_unique<PartPage>(); }

std::unique_ptr<host::ui::DialogProcedure> MakeSettingsPageProcedure() { return std::make_unique<SettingsPage>(); }

std::unique_ptr<host::ui::DialogProcedure> MakeAddTemplateProcedure() { return std::make_unique<AddTemplateDialog>(); }

std::unique_ptr<host::ui::DialogProcedure> MakeRemoveTemplateProcedure() {
    return std::make_unique<RemoveTemplateDialog>();
}
