// The procedures of the pages subsystem that the main window drives: its three notebook
// pages and the Template menu's two dialogs. Each reads the process-wide state itself.
#pragma once

#include <memory>

#include "host/ui/dialog_procedure.h"

std::unique_ptr<host::ui::DialogProcedure> MakeTemplatePageProcedure();
std::unique_ptr<host::ui::DialogProcedure> MakePartPageProcedure();
std::unique_ptr<host::ui::DialogProcedure> MakeSettingsPageProcedure();
std::unique_ptr<host::ui::DialogProcedure> MakeAddTemplateProcedure();
std::unique_ptr<host::ui::DialogProcedure> MakeRemoveTemplateProcedure();
