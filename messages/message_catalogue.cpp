#include "messages/message_catalogue.h"

host::MessageBoxRequest CatalogueBox(std::uint16_t titleId, const std::string& text, host::MessageBoxStyle style) {
    host::MessageBoxRequest request;
    request.title = MessageCatalogueText(titleId);
    request.text = text;
    request.style = style;
    request.style.movable = true;
    return request;
}

int ShowMessageText(std::uint16_t titleId, const std::string& text, host::MessageBoxStyle style) {
    return host::ActiveMessageBoxService().show(CatalogueBox(titleId, text, style));
}

int ShowMessage(std::uint16_t titleId, std::uint16_t textId, host::MessageBoxStyle style) {
    return ShowMessageText(titleId, MessageCatalogueText(textId), style);
}
