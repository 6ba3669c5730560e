/*
 * Builds boxes from catalogue ids and routes ShowMessage through one replaceable service. The
 * default service prints "title: text" to standard error.
 */
#include "messages/message_catalogue.h"

#include <cstdio>

host::MessageBoxRequest CatalogueBox(std::uint16_t titleId, const std::string& text, host::MessageBoxStyle style) {
    host::MessageBoxRequest request;
    request.title = MessageCatalogueText(titleId);
    request.text = text;
    request.style = style;
    // Forced on whatever style the caller passed.
    request.style.movable = true;
    return request;
}

std::string MessageHelpKeyword(std::uint16_t messageId) { return "message-" + std::to_string(messageId); }

namespace {

class StandardErrorMessageBoxes final : public host::MessageBoxService {
public:
    // Always answers OK, so a caller that branches on the answer takes the OK path.
    int show(const host::MessageBoxRequest& request) override {
        std::fprintf(stderr, "%s: %s\n", request.title.c_str(), request.text.c_str());
        return host::MessageBoxButtonOk;
    }
};

StandardErrorMessageBoxes standardErrorBoxes;
host::MessageBoxService* showMessageService = &standardErrorBoxes;

}  // namespace

void SetMessageBoxService(host::MessageBoxService* service) {
    // Null puts back the default, so the service pointer is never null.
    showMessageService = service ? service : &standardErrorBoxes;
}

int ShowMessage(std::uint16_t titleId, std::uint16_t textId, host::MessageBoxStyle style) {
    host::MessageBoxRequest box = CatalogueBox(titleId, MessageCatalogueText(textId), style);
    // The help keyword follows the text's id, not the title's.
    box.helpKeyword = MessageHelpKeyword(textId);
    return showMessageService->show(box);
}
