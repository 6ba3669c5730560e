// A message-box service that keeps every box asked for, for tests to hand in where the
// program hands its own.
#pragma once

#include "host/message_box.h"

#include <vector>

namespace testing_support {

class MessageRecorder final : public host::MessageBoxService {
public:
    MessageRecorder() = default;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    int show(const host::MessageBoxRequest& request) override {
        boxes.push_back(request);
        return host::MessageBoxButtonOk;
    }

    std::vector<host::MessageBoxRequest> boxes;
};

}  // namespace testing_support
