/*
 * Fetches texts from the executable's string table and shows them in message boxes.
 * MessageCatalogueText reads a text and caps its length. WithSystemReason adds an error's message
 * on a second line. ShowMessageText and ShowMessage build a movable request and send it through
 * the active message box service.
 */
#include "shell/message_catalogue.h"

#include "resources/executable_resources.h"

namespace {

// Room for a catalogue text, as the box has always had.
constexpr std::size_t MaximumTextLength = 254;

}  // namespace

std::string MessageCatalogueText(std::uint16_t id) {
    // A missing string gives an empty text.
    std::string text = ExecutableResources().string(id).value_or(std::string());
    // Longer texts are cut to 254 bytes; a 300-byte string loses its last 46.
    if (text.size() > MaximumTextLength) text.resize(MaximumTextLength);
    return text;
}

std::string WithSystemReason(std::uint16_t textId, std::error_code reason) {
    std::string text = MessageCatalogueText(textId);
    // A zero error code adds nothing, so the text stays exactly as the catalogue gives it.
    if (reason) text += "\n" + reason.message();
    return text;
}

int ShowMessageText(std::uint16_t titleId, const std::string& text, host::MessageBoxStyle style) {
    host::MessageBoxRequest request;
    request.title = MessageCatalogueText(titleId);
    request.text = text;
    request.style = style;
    // The box is made movable whatever style the caller passed.
    request.style.movable = true;
    return host::ActiveMessageBoxService().show(request);
}

int ShowMessage(std::uint16_t titleId, std::uint16_t textId, host::MessageBoxStyle style) {
    return ShowMessageText(titleId, MessageCatalogueText(textId), style);
}
