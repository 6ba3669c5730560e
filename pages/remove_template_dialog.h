// The Template menu's "Remove..." dialog: it lists the catalogue with each template's
// text, but removing is not available yet and nothing changes.
#pragma once

#include "host/ui/dialog_procedure.h"
#include "pages/dialog_help_page.h"

class ProcessState;

class RemoveTemplateDialog final : public host::ui::DialogProcedure {
public:
    static constexpr int TemplateList = 1401;
    static constexpr int TemplateText = 1402;
    static constexpr int RemoveButton = 1403;

    explicit RemoveTemplateDialog(ProcessState& state);

    bool initialise(host::ui::HostDialog& dialog, void* creationParameter) override;
    void command(host::ui::HostDialog& dialog, int commandId) override;
    void control(host::ui::HostDialog& dialog, int controlId, host::ui::Notification notification) override;
    void closeRequest(host::ui::HostDialog& dialog) override;

private:
    ProcessState& state_;
    DialogHelpPage help_;
};
