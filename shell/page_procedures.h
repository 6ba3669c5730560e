// The procedures of the pages subsystem that the main window drives: its three notebook
// pages and the Template menu's two dialogs, each working on the process state.
#pragma once

#include <memory>

#include "host/message_box.h"
#include "widgets/dialog_procedure.h"

class ProcessState;

using PageProcedureMaker = std::unique_ptr<widgets::DialogProcedure> (*)(ProcessState& state);

std::unique_ptr<widgets::DialogProcedure> MakeTemplatePageProcedure(ProcessState& state);
std::unique_ptr<widgets::DialogProcedure> MakePartPageProcedure(ProcessState& state);
std::unique_ptr<widgets::DialogProcedure> MakeSettingsPageProcedure(ProcessState& state);
// The two dialogs show their boxes through boxes.
std::unique_ptr<widgets::DialogProcedure> MakeAddTemplateProcedure(ProcessState& state,
                                                                   host::MessageBoxService& boxes);
std::unique_ptr<widgets::DialogProcedure> MakeRemoveTemplateProcedure(ProcessState& state,
                                                                      host::MessageBoxService& boxes);
