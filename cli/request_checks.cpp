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

std::string RefusalText(std::uint16_t refusalId, host::Environment* env, SymbolTable& symbols) {
    std::string text = MessageCatalogueText(refusalId);
    if (const char* symbol = RefusedSymbol(refusalId)) return text + " (--set " + symbol + "=...)";
    if (const char* reason = DirectoryReason(refusalId))
        return text + ": " + host::DisplayPath(ValueOf(env, symbols, "outputpath")) + " (" + reason + ")";
    return text;
}

std::string CheckRequest(host::Environment* env, SymbolTable& symbols) {
    for (const PartField& field : PartFields) {
        std::size_t count = CharacterCount(ValueOf(env, symbols, field.symbol));
        if (count > field.limit)
            return std::string(field.label) + " may hold at most " + std::to_string(field.limit) +
                   " characters, not " + std::to_string(count) + " (--set " + field.symbol + "=...)";
    }
    if (std::uint16_t refusal = CheckGenerationRequest(env, symbols)) return RefusalText(refusal, env, symbols);
    return {};
}

bool ReportRefusal(host::Environment* env, SymbolTable& symbols) {
    std::string refusal = CheckRequest(env, symbols);
    if (refusal.empty()) return false;
    PrintMessageBox(CatalogueBox(MessageId::Error, refusal, ErrorStyle));
    return true;
}

}  // namespace cli
