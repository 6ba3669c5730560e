// The Template menu's "Add..." dialog. Adding is not available yet: its button says so,
// and the dialog changes nothing.
#pragma once

#include "host/message_box.h"
#include "widgets/dialog_procedure.h"
#include "pages/dialog_help_page.h"

class ProcessState;

class AddTemplateDialog final : public widgets::DialogProcedure {
public:
    static constexpr int TemplateFileField = 1301;
    static constexpr int AddButton = 1302;

    // Its button's answer is shown through boxes.
    AddTemplateDialog(ProcessState& state, host::MessageBoxService& boxes);

    bool initialise(widgets::HostDialog& dialog, void* creationParameter) override;
    void command(widgets::HostDialog& dialog, int commandId) override;
    void closeRequest(widgets::HostDialog& dialog) override;

private:
    ProcessState& state_;
    host::MessageBoxService& boxes_;
    DialogHelpPage help_;
};
