// The notebook's second page: the user describes the component. Each field goes into
// the symbol table as it is left (the category as it changes), unchecked.
#pragma once

#include "widgets/dialog_procedure.h"

class ProcessState;

class PartPage final : public widgets::DialogProcedure {
public:
    explicit PartPage(ProcessState& state) : state_(state) {}

    bool initialise(widgets::HostDialog& dialog, void* creationParameter) override;
    void control(widgets::HostDialog& dialog, int controlId, widgets::Notification notification) override;

private:
    ProcessState& state_;
};
