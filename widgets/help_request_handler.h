// Where a dialog sends its help requests (F1, a help push button): whoever is
// associated with it, normally the help instance.
#pragma once

namespace widgets {

class HostDialog;

class HelpRequestHandler {
public:
    virtual ~HelpRequestHandler() = default;
    // Help on an item of the active window: the highlighted menu item or the control
    // with the focus, or -1 when there is neither.
    virtual void helpRequested(HostDialog& activeWindow, int itemId) = 0;
};

}  // namespace widgets
