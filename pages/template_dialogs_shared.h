// What the Add and Remove template dialogs do alike.
#pragma once

namespace host::ui {
class HelpInstance;
class HostDialog;
}
class DialogHelpPage;

// The set-up of every secondary dialog: system menu trimmed, centred over its owner,
// help attached.
void SetUpTemplateDialog(host::ui::HostDialog& dialog, DialogHelpPage& help, host::ui::HelpInstance* helpInstance);

// The answer of both dialogs' action buttons, in a box that the dialog owns.
void ShowFunctionNotYetAvailable(host::ui::HostDialog& dialog);

inline constexpr const char* FunctionNotYetAvailableText = "Function not yet available";
