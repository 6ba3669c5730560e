// The Template menu's "Add..." dialog. Adding is not available yet: its button says so,
// and the dialog changes nothing.
#pragma once

#include "host/ui/dialog_procedure.h"
#include "pages/dialog_help_page.h"

class ProcessState;

class AddTemplateDialog final : public host::ui::DialogProcedure {
public:
    static constexpr int TemplateFileField = 1301;
    static constexpr int AddButton = 1302;

    explicit AddTemplateDialog(ProcessState& state);

    bool initialise(host::ui::HostDialog& dialog, void* creationParameter) override;
    void command(host::ui::HostDialog& dialog, int commandId) override;
    void closeRequest(host::ui::HostDialog& dialog) override;

private:
    ProcessState& state_;
    DialogHelpPage help_;
};
