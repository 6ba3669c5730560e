// The message-box service: the windowed program shows real boxes and tests record them.
// Whatever shows a box is handed the service to show it through.
#pragma once

#include <string>
#include <vector>

namespace host {

enum class MessageIcon { Error, Information, Question };

struct MessageBoxStyle {
    MessageIcon icon = MessageIcon::Information;
    bool movable = false;
    bool operator==(const MessageBoxStyle&) const = default;
};

struct MessageBoxRequest {
    std::string title;
    std::string text;
    MessageBoxStyle style;
    // The window that owns the box; null for the desktop.
    void* owner = nullptr;
    // The buttons' texts, "&" before each one's key letter; the first is the default, the
    // last answers Escape. None: the one OK button.
    std::vector<std::string> choices = {};
    // The help file's keyword id of the help on what the box says; empty for none.
    std::string helpKeyword = {};
};

constexpr int MessageBoxButtonOk = 1;

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows the box modally and answers the button that dismissed it: MessageBoxButtonOk,
    // or for a box with choices the 1-based place of the chosen one.
    virtual int show(const MessageBoxRequest& request) = 0;
};

}  // namespace host
