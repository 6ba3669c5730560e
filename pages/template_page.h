// The notebook's first page: the user chooses the template to generate from.
#pragma once

#include "widgets/dialog_procedure.h"

class ProcessState;

class TemplatePage final : public widgets::DialogProcedure {
public:
    static constexpr int TemplateList = 301;
    static constexpr int TemplateText = 302;

    explicit TemplatePage(ProcessState& state) : state_(state) {}

    bool initialise(widgets::HostDialog& dialog, void* creationParameter) override;
    void control(widgets::HostDialog& dialog, int controlId, widgets::Notification notification) override;

private:
    ProcessState& state_;
};
