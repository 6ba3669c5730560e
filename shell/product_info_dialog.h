// Dialog 900, the product information. Close, Escape and the title bar dismiss it.
#pragma once

#include "host/ui/dialog_procedure.h"

namespace host::ui {
class HelpInstance;
}

class ProductInfoDialogProcedure final : public host::ui::DialogProcedure {
public:
    explicit ProductInfoDialogProcedure(host::ui::HelpInstance* help) : help_(help) {}
    bool initialise(host::ui::HostDialog& dialog, void* creationParameter) override;

private:
    host::ui::HelpInstance* help_;
};

// Runs the dialog modally over its owner; help may be null.
void RunProductInfoDialog(host::ui::HostDialog& owner, host::ui::HelpInstance* help);
