// Templates built in code and a procedure that records what it receives.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "host/resource_format/resources.h"
#include "widgets/dialog_procedure.h"
#include "widgets/host_dialog.h"

namespace widgets_test {

using widgets::HostDialog;
using widgets::Notification;

// Fills a control template in argument order. x and y give the lower-left corner in dialog units
// counted upward, and cx and cy give width and height. The flag words default to none.
inline host::ControlTemplate Control(int id, std::string kind, std::string text, int x, int y, int cx, int cy,
                                     std::vector<std::string> flags = {}) {
    host::ControlTemplate control;
    control.id = id;
    control.kind = std::move(kind);
    control.text = std::move(text);
    control.x = x;
    control.y = y;
    control.cx = cx;
    control.cy = cy;
    control.flags = std::move(flags);
    return control;
}

// Sets neither x nor y; a test that needs a position assigns them on the result.
inline host::DialogTemplate Dialog(int id, std::string title, int cx, int cy, std::vector<std::string> flags,
                                   std::vector<host::ControlTemplate> controls) {
    host::DialogTemplate dialog;
    dialog.id = id;
    dialog.title = std::move(title);
    dialog.cx = cx;
    dialog.cy = cy;
    dialog.flags = std::move(flags);
    dialog.controls = std::move(controls);
    return dialog;
}

// The frame words of an ordinary secondary dialog. With "sysmenu" they give a close button, as the
// frame test shows.
inline const std::vector<std::string> SecondaryFrame{"titlebar", "sysmenu", "dlgborder", "visible"};

// A dialog with one control of each kind a page uses.
inline host::DialogTemplate FormTemplate() {
    // The label has id -1, so tests find it by text. Ids 13, 21 and 1 carry "group".
    return Dialog(400, "Form", 200, 120, SecondaryFrame,
                  {Control(-1, "STATIC", "Name", 10, 100, 40, 8, {"left"}),
                   Control(11, "ENTRY", "", 60, 100, 100, 8, {"margin", "autoscroll", "tabstop"}),
                   Control(12, "ENTRY", "", 60, 85, 100, 8, {"margin", "tabstop"}),
                   Control(13, "COMBOBOX", "", 10, 30, 80, 50, {"dropdown", "tabstop", "group"}),
                   Control(14, "COMBOBOX", "", 100, 30, 80, 50, {"dropdownlist", "tabstop"}),
                   Control(15, "LISTBOX", "", 10, 5, 60, 20, {"single", "tabstop"}),
                   Control(21, "RADIOBUTTON", "~First", 80, 15, 50, 10, {"auto", "tabstop", "group"}),
                   Control(22, "RADIOBUTTON", "S~econd", 80, 5, 50, 10, {"auto", "tabstop"}),
                   Control(31, "STATIC", "Text", 140, 5, 50, 20, {"wordbreak"}),
                   Control(1, "PUSHBUTTON", "~OK", 140, 60, 40, 14, {"default", "tabstop", "group"}),
                   Control(3, "PUSHBUTTON", "Help", 140, 40, 40, 14, {"help", "tabstop"})});
}

// One recorded call. id and notification mean something only for Command and Control. The
// defaulted == compares all three fields, so other kinds compare equal when both keep the
// defaults.
struct ProcedureEvent {
    enum class Kind { Initialise, Command, Control, CloseRequest, PrivateMessage };
    Kind kind;
    int id = 0;
    Notification notification = Notification::Clicked;
    bool operator==(const ProcedureEvent&) const = default;
};

inline void PrintTo(const ProcedureEvent& event, std::ostream* out) {
    // Indexed by the enum's integer value, so the strings must stay in the order of the
    // enumerators.
    static const char* const kinds[] = {"initialise", "command", "control", "close request", "private message"};
    *out << kinds[static_cast<int>(event.kind)];
    if (event.kind == ProcedureEvent::Kind::Command) *out << ' ' << event.id;
    if (event.kind == ProcedureEvent::Kind::Control) {
        static const char* const notifications[] = {"lost focus", "text changed", "selection changed", "clicked"};
        *out << ' ' << event.id << ' ' << notifications[static_cast<int>(event.notification)];
    }
}

// Leaves notification at its default, Clicked, so it compares equal to a recorded command event,
// which also keeps that default.
inline ProcedureEvent CommandEvent(int id) { return {ProcedureEvent::Kind::Command, id}; }
inline ProcedureEvent ControlEvent(int id, Notification notification) {
    return {ProcedureEvent::Kind::Control, id, notification};
}

// Records every call; each handler can be given a reaction, and unless told otherwise
// the default handling of DialogProcedure follows.
class RecordingProcedure : public widgets::DialogProcedure {
public:
    // Records the call and the creation parameter before running the hook, so the hook can already
    // inspect both. The result is false whatever the hook does.
    bool initialise(HostDialog& dialog, void* creationParameter) override {
        events.push_back({ProcedureEvent::Kind::Initialise});
        receivedParameter = creationParameter;
        if (onInitialise) onInitialise(dialog);
        return false;
    }
    // An onCommand hook replaces the default handling. Without a hook, swallowCommands drops the
    // command. Otherwise DialogProcedure::command runs.
    void command(HostDialog& dialog, int commandId) override {
        events.push_back(CommandEvent(commandId));
        if (onCommand) {
            onCommand(dialog, commandId);
        } else if (!swallowCommands) {
            DialogProcedure::command(dialog, commandId);
        }
    }
    // Only recorded and handed to the hook; no base handling follows.
    void control(HostDialog& dialog, int controlId, Notification notification) override {
        events.push_back(ControlEvent(controlId, notification));
        if (onControl) onControl(dialog, controlId, notification);
    }
    // A hook replaces the base close handling instead of running before it.
    void closeRequest(HostDialog& dialog) override {
        events.push_back({ProcedureEvent::Kind::CloseRequest});
        if (onCloseRequest) onCloseRequest(dialog);
        else DialogProcedure::closeRequest(dialog);
    }
    void privateMessage(HostDialog& dialog) override {
        events.push_back({ProcedureEvent::Kind::PrivateMessage});
        if (onPrivateMessage) onPrivateMessage(dialog);
    }

    // Keeps arrival order across all controls.
    std::vector<ProcedureEvent> controlEvents() const {
        std::vector<ProcedureEvent> found;
        for (const ProcedureEvent& event : events) {
            if (event.kind == ProcedureEvent::Kind::Control) found.push_back(event);
        }
        return found;
    }
    // Filters the control events by id, so events of other kinds never match, even with an equal
    // id.
    std::vector<ProcedureEvent> controlEvents(int controlId) const {
        std::vector<ProcedureEvent> found;
        for (const ProcedureEvent& event : controlEvents()) {
            if (event.id == controlId) found.push_back(event);
        }
        return found;
    }
    int count(ProcedureEvent::Kind kind) const {
        int n = 0;
        for (const ProcedureEvent& event : events) n += event.kind == kind ? 1 : 0;
        return n;
    }

    // Appended in call order by every handler, before any hook or base call runs.
    std::vector<ProcedureEvent> events;
    void* receivedParameter = nullptr;
    bool swallowCommands = false;
    std::function<void(HostDialog&)> onInitialise;
    std::function<void(HostDialog&, int)> onCommand;
    std::function<void(HostDialog&, int, Notification)> onControl;
    std::function<void(HostDialog&)> onCloseRequest;
    std::function<void(HostDialog&)> onPrivateMessage;
};

}  // namespace widgets_test
