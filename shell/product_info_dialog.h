// Dialog 900, the product information. Close, Escape and the title bar dismiss it.
#pragma once

#include "host/ui/dialog_procedure.h"

class ProductInfoDialogProcedure final : public host::ui::DialogProcedure {
public:
    bool initialise(host::ui::HostDialog& dialog, void* creationParameter) override;
};

// Runs the dialog modally over its owner.
void RunProductInfoDialog(host::ui::HostDialog& owner);
