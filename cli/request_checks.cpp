/*
 * Checks a generate request in two stages, stopping at the first refusal. First come the field
 * limits, counted in UTF-8 characters; then comes CheckGenerationRequest. RefusalText adds to the
 * catalogue's message the --set symbol or the output directory it is about. ReportRefusal prints
 * the refusal as an error box on standard error.
 */
#include "cli/request_checks.h"

#include "cli/message_printer.h"
#include "engine/generate_command.h"
#include "host/files/file_system.h"
#include "messages/message_catalogue.h"
#include "resources/message_ids.h"

namespace cli {
namespace {

// The symbol a refusal is about, for the refusals of a part field.
const char* RefusedSymbol(std::uint16_t refusalId) {
    // Field refusals map to their --set symbol. nullptr lets RefusalText try the directory reasons
    // next.
    switch (refusalId) {
        case MessageId::ClassNameRequired:
        case MessageId::ClassNameHasSpaces: return "partname";
        case MessageId::ShortNameRequired:
        case MessageId::ShortNameHasSpaces:
        case MessageId::ShortNameNotOneDirectory: return "filename";
        case MessageId::CategoryRequired: return "category";
        case MessageId::KindRequired: return "kind";
        case MessageId::DisplayNameRequired: return "displayname";
        default: return nullptr;
    }
}

// Why the output directory was refused, after its name.
const char* DirectoryReason(std::uint16_t refusalId) {
    switch (refusalId) {
        case MessageId::DriveNotValid: return "the present drives are C:, your home directory, and Z:, the root directory";
        case MessageId::DirectoryNotValid: return "it must exist";
        case MessageId::DirectoryIsFile: return "it is a file";
        default: return nullptr;
    }
}

}  // namespace

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::string RefusalText(const Problem& refusal, const GenerationContext& context) {
    std::string text = MessageCatalogueText(refusal.messageId);
    // A field refusal ends with the --set hint and never names the directory.
    if (const char* symbol = RefusedSymbol(refusal.messageId)) return text + " (--set " + symbol + "=...)";
    if (const char* reason = DirectoryReason(refusal.messageId))
        return text + ": " + host::DisplayPath(context.value("outputpath")) + " (" + reason + ")";
    return text;
}

std::string CheckRequest(const GenerationContext& context) {
    for (const PartField& field : PartFields) {
        std::size_t count = CharacterCount(context.value(field.symbol));
        // Only the first field over its limit is reported. For example, filename "abcdefghi" has 9
        // characters, which exceeds 8.
        if (count > field.limit)
            return std::string(field.label) + " may hold at most " + std::to_string(field.limit) +
                   " characters, not " + std::to_string(count) + " (--set " + field.symbol + "=...)";
    }
    // The limits are checked first, so a value that is too long is refused with its character
    // count before the program's own checks see it.
    if (std::optional<Problem> refusal = CheckGenerationRequest(context)) return RefusalText(*refusal, context);
    return {};
}

bool ReportRefusal(const GenerationContext& context) {
    std::string refusal = CheckRequest(context);
    if (refusal.empty()) return false;
    // Appears as "quorvel-gen: <title>: <text>" through PrintMessageBox.
    PrintMessageBox(CatalogueBox(MessageId::Error, refusal, ErrorStyle));
    return true;
}

}  // namespace cli
