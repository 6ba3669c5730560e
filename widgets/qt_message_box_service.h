// Message boxes as QMessageBox: the error or information icon, OK alone, modal for the
// whole application. The request's owner, when given, is the QWidget that owns the box.
// F1 in a box with a help keyword asks for that help.
#pragma once

#include <functional>
#include <string>

#include "host/message_box.h"

namespace widgets {

class QtMessageBoxService final : public host::MessageBoxService {
public:
    // Shows the help file's page for a keyword id; none (the default) leaves F1 alone.
    using HelpShower = std::function<void(const std::string& keyword)>;
    void setHelp(HelpShower help) { help_ = std::move(help); }

    int show(const host::MessageBoxRequest& request) override;

private:
    HelpShower help_;
};

}  // namespace widgets
