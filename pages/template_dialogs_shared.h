// What the Add and Remove template dialogs do alike.
#pragma once

#include "host/message_box.h"

namespace widgets {
class HelpInstance;
class HostDialog;
}
class DialogHelpPage;

// The set-up of every secondary dialog: system menu trimmed, centred over its owner,
// help attached.
void SetUpTemplateDialog(widgets::HostDialog& dialog, DialogHelpPage& help, widgets::HelpInstance* helpInstance);

// The answer of both dialogs' action buttons, in a box that the dialog owns.
void ShowFunctionNotYetAvailable(host::MessageBoxService& boxes, widgets::HostDialog& dialog);

inline constexpr const char* FunctionNotYetAvailableText = "Function not yet available";
