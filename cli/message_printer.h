// The message-box service of the command-line program: every box becomes a line on
// standard error, "quorvel-gen: <title>: <text>", and nothing waits for an answer.
#pragma once

#include "host/message_box.h"

#include <cstdio>

namespace cli {

class MessagePrinter final : public host::MessageBoxService {
public:
    explicit MessagePrinter(std::FILE* stream = stderr) : stream_(stream) {}
    int show(const host::MessageBoxRequest& request) override;

private:
    std::FILE* stream_;
};

}  // namespace cli
