// Help for a dialog that has no row in the help table: its Help button and F1 show one
// page of the help file, found by the page's keyword id.
#pragma once

#include "widgets/help_request_handler.h"

#include <string>

namespace widgets {
class HelpInstance;
}

class DialogHelpPage final : public widgets::HelpRequestHandler {
public:
    explicit DialogHelpPage(std::string keywordId);

    // Associates the dialog with the help instance and sends its help requests to the
    // page. Without a help instance the dialog's help requests do nothing.
    void attach(widgets::HelpInstance* help, widgets::HostDialog& dialog);

    void helpRequested(widgets::HostDialog& activeWindow, int itemId) override;

    const std::string& keywordId() const { return keywordId_; }

private:
    std::string keywordId_;
    widgets::HelpInstance* help_ = nullptr;
};
