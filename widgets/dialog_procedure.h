// What a dialog's procedure receives. Every handler has a default that does the host's
// default dialog handling, so a procedure overrides only what it handles itself.
#pragma once

namespace widgets {

class HostDialog;

// Commands with a meaning of their own: the Escape key sends CommandCancel.
constexpr int CommandOk = 1;
constexpr int CommandCancel = 2;

enum class Notification {
    LostFocus,         // an entry field gave up the input focus
    TextChanged,       // the text of an entry field, or of a combo box's entry field, changed
    SelectionChanged,  // the selected item of a combo box or list box changed
    Clicked,           // the user clicked a radio button
};

class DialogProcedure {
public:
    virtual ~DialogProcedure() = default;

    // Runs while the dialog is created, before it is shown. Answers whether it set the
    // input focus itself; otherwise the first control that takes the focus gets it.
    virtual bool initialise(HostDialog& dialog, void* creationParameter);

    // A push button, a menu item, or the Escape key (CommandCancel). By default a
    // top-level dialog is dismissed with the command as its code; a child dialog, such
    // as a notebook page, ignores it.
    virtual void command(HostDialog& dialog, int commandId);

    virtual void control(HostDialog& dialog, int controlId, Notification notification);

    // Closing from the title bar or the window manager. By default the dialog is
    // dismissed with CommandCancel.
    virtual void closeRequest(HostDialog& dialog);

    // The message the dialog posted itself with postPrivateMessage().
    virtual void privateMessage(HostDialog& dialog);
};

}  // namespace widgets
