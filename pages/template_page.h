// The notebook's first page: the user chooses the template to generate from.
#pragma once

#include "host/ui/dialog_procedure.h"

class ProcessState;

class TemplatePage final : public host::ui::DialogProcedure {
public:
    static constexpr int TemplateList = 301;
    static constexpr int TemplateText = 302;

    explicit TemplatePage(ProcessState& state) : state_(state) {}

    bool initialise(host::ui::HostDialog& dialog, void* creationParameter) override;
    void control(host::ui::HostDialog& dialog, int controlId, host::ui::Notification notification) override;

private:
    ProcessState& state_;
};
