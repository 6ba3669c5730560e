// Help for a dialog that has no row in the help table: its Help button and F1 show one
// page of the help file, found by the page's keyword id.
#pragma once

#include "host/ui/help_request_handler.h"

#include <string>

namespace host::ui {
class HelpInstance;
}

class DialogHelpPage final : public host::ui::HelpRequestHandler {
public:
    explicit DialogHelpPage(std::string keywordId);

    // Associates the dialog with the help instance and sends its help requests to the
    // page. Without a help instance the dialog's help requests do nothing.
    void attach(host::ui::HelpInstance* help, host::ui::HostDialog& dialog);

    void helpRequested(host::ui::HostDialog& activeWindow, int itemId) override;

    const std::string& keywordId() const { return keywordId_; }

private:
    std::string keywordId_;
    host::ui::HelpInstance* help_ = nullptr;
};
