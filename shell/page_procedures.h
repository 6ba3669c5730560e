// The procedures of the pages subsystem that the main window drives: its three notebook
// pages and the Template menu's two dialogs, each working on the process state.
#pragma once

#include <memory>

#include "host/ui/dialog_procedure.h"

class ProcessState;

using PageProcedureMaker = std::unique_ptr<host::ui::DialogProcedure> (*)(ProcessState& state);

std::unique_ptr<host::ui::DialogProcedure> MakeTemplatePageProcedure(ProcessState& state);
std::unique_ptr<host::ui::DialogProcedure> MakePartPageProcedure(ProcessState& state);
std::unique_ptr<host::ui::DialogProcedure> MakeSettingsPageProcedure(ProcessState& state);
std::unique_ptr<host::ui::DialogProcedure> MakeAddTemplateProcedure(ProcessState& state);
std::unique_ptr<host::ui::DialogProcedure> MakeRemoveTemplateProcedure(ProcessState& state);
