// Dialog 900, the product information. Close, Escape and the title bar dismiss it.
#pragma once

#include "widgets/dialog_procedure.h"

namespace widgets {
class HelpInstance;
}

class ProductInfoDialogProcedure final : public widgets::DialogProcedure {
public:
    explicit ProductInfoDialogProcedure(widgets::HelpInstance* help) : help_(help) {}
    bool initialise(widgets::HostDialog& dialog, void* creationParameter) override;

private:
    widgets::HelpInstance* help_;
};

// Runs the dialog modally over its owner; help may be null.
void RunProductInfoDialog(widgets::HostDialog& owner, widgets::HelpInstance* help);
