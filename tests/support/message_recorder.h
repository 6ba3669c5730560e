// Stands in for the message-box service while it lives and keeps every box asked for.
#pragma once

#include "host/message_box.h"

#include <vector>

namespace testing_support {

class MessageRecorder final : public host::MessageBoxService {
public:
    MessageRecorder() { host::SetMessageBoxService(this); }
    ~MessageRecorder() override { host::SetMessageBoxService(nullptr); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    int show(const host::MessageBoxRequest& request) override {
        boxes.push_back(request);
        return host::MessageBoxButtonOk;
    }

    std::vector<host::MessageBoxRequest> boxes;
};

}  // namespace testing_support
