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
        if (request.choices.empty() || answers.empty()) return host::MessageBoxButtonOk;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }

    std::vector<host::MessageBoxRequest> boxes;
    // What the boxes with choices answer, in turn; OK (the first choice) once they run out.
    std::vector<int> answers;
};

}  // namespace testing_support
