#include "catalogue/template_loader.h"

#include "shell/message_catalogue.h"

#include <system_error>

namespace {

bool CreateWithHeader(std::string_view path) {
    std::error_code error;
    host::TextWriter writer = host::TextWriter::Create(path, error);
    if (!writer.isOpen()) return false;
    writer.write(DefinitionHeader);
    return writer.close();
}

}  // namespace

void LoadTemplateDefinitionFile(std::string_view definitionPath, Catalogue& catalogue, host::Environment* env,
                                const DefinitionLineObserver& observer) {
    std::error_code error;
    host::TextReader file = host::TextReader::Open(definitionPath, error);
    if (!file.isOpen()) {
        // Only a file that is not there is created; one that is there but unreadable
        // keeps its content.
        if (error != std::errc::no_such_file_or_directory || !CreateWithHeader(definitionPath)) {
            ShowMessage(MessageId::Error, MessageId::DefinitionFileNotOpened, ErrorStyle);
            return;
        }
        file = host::TextReader::Open(definitionPath, error);
        if (!file.isOpen()) return;
    }
    ParseTemplateDefinitionFile(file, catalogue, env, observer);
}
