/*
 * Holds the process-wide message-box service, which falls back to printing title and text to
 * standard error and answering OK.
 */
#include "host/message_box.h"

#include <cstdio>

namespace host {
namespace {

class StandardErrorMessageBoxes final : public MessageBoxService {
public:
    int show(const MessageBoxRequest& request) override {
        std::fprintf(stderr, "%s: %s\n", request.title.c_str(), request.text.c_str());
        return MessageBoxButtonOk;
    }
};

StandardErrorMessageBoxes standardErrorBoxes;
MessageBoxService* activeService = &standardErrorBoxes;

}  // namespace

// Passing null restores the standard-error fallback, so ActiveMessageBoxService never dereferences
// a null pointer.
void SetMessageBoxService(MessageBoxService* service) { activeService = service ? service : &standardErrorBoxes; }

MessageBoxService& ActiveMessageBoxService() { return *activeService; }

}  // namespace host
