// The notebook's second page: the user describes the component. Each field goes into
// the symbol table as it is left (the category as it changes), unchecked.
#pragma once

#include "host/ui/dialog_procedure.h"

class ProcessState;

class PartPage final : public host::ui::DialogProcedure {
public:
    explicit PartPage(ProcessState& state) : state_(state) {}

    bool initialise(host::ui::HostDialog& dialog, void* creationParameter) override;
    void control(host::ui::HostDialog& dialog, int controlId, host::ui::Notification notification) override;

private:
    ProcessState& state_;
};
