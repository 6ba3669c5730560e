#include "resources/message_texts.h"

#include "resources/executable_resources.h"

namespace {

// Room for a catalogue text, as the box has always had.
constexpr std::size_t MaximumTextLength = 254;

}  // namespace

std::string MessageCatalogueText(std::uint16_t id) {
    std::string text = ExecutableResources().string(id).value_or(std::string());
    if (text.size() > MaximumTextLength) text.resize(MaximumTextLength);
    return text;
}

std::string WithSystemReason(std::uint16_t textId, std::error_code reason) {
    std::string text = MessageCatalogueText(textId);
    if (reason) text += "\n" + reason.message();
    return text;
}
