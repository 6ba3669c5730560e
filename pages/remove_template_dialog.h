// The Template menu's "Remove..." dialog: it lists the catalogue with each template's
// text, but removing is not available yet and nothing changes.
#pragma once

#include "host/message_box.h"
#include "widgets/dialog_procedure.h"
#include "pages/dialog_help_page.h"

class ProcessState;

class RemoveTemplateDialog final : public widgets::DialogProcedure {
public:
    static constexpr int TemplateList = 1401;
    static constexpr int TemplateText = 1402;
    static constexpr int RemoveButton = 1403;

    // Its button's answer is shown through boxes.
    RemoveTemplateDialog(ProcessState& state, host::MessageBoxService& boxes);

    bool initialise(widgets::HostDialog& dialog, void* creationParameter) override;
    void command(widgets::HostDialog& dialog, int commandId) override;
    void control(widgets::HostDialog& dialog, int controlId, widgets::Notification notification) override;
    void closeRequest(widgets::HostDialog& dialog) override;

private:
    ProcessState& state_;
    host::MessageBoxService& boxes_;
    DialogHelpPage help_;
};
