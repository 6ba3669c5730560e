// Message boxes as QMessageBox: the error or information icon, OK alone, modal for the
// whole application. The request's owner, when given, is the QWidget that owns the box.
#pragma once

#include "host/message_box.h"

namespace widgets {

class QtMessageBoxService final : public host::MessageBoxService {
public:
    int show(const host::MessageBoxRequest& request) override;
};

}  // namespace widgets
