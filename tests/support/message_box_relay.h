// Hands each box on to the service it is set to, so that a window made once by a fixture
// can show one test's boxes for real while the others record them.
#pragma once

#include "host/message_box.h"

namespace testing_support {

class MessageBoxRelay final : public host::MessageBoxService {
public:
    explicit MessageBoxRelay(host::MessageBoxService& to) : to_(&to) {}

    void relayTo(host::MessageBoxService& to) { to_ = &to; }

    int show(const host::MessageBoxRequest& request) override { return to_->show(request); }

private:
    host::MessageBoxService* to_;
};

}  // namespace testing_support
