#include "catalogue/template_loader.h"

#include "resources/message_ids.h"

#include <new>
#include <system_error>

namespace {

// error receives why the file could not be created.
void CreateWithHeader(std::string_view path, std::error_code& error) {
    host::TextWriter writer = host::TextWriter::Create(path, error);
    if (!writer.isOpen()) return;
    writer.write(DefinitionHeader);
    writer.close();
    error = writer.error();
}

}  // namespace

DefinitionOutcome LoadTemplateDefinitionFile(std::string_view definitionPath, Catalogue& catalogue,
                                             host::Environment* env, const DefinitionLineObserver& observer) {
    std::error_code error;
    host::TextReader file = host::TextReader::Open(definitionPath, error);
    if (!file.isOpen()) {
        // Only a file that is not there is created; one that is there but unreadable
        // keeps its content.
        if (error == std::errc::no_such_file_or_directory) CreateWithHeader(definitionPath, error);
        if (error) return {{Problem{MessageId::DefinitionFileNotOpened, error}}};
        file = host::TextReader::Open(definitionPath, error);
        if (!file.isOpen()) return {};
    }
    try {
        return ParseTemplateDefinitionFile(file, catalogue, env, observer);
    } catch (const std::bad_alloc&) {
        // The templates read so far stay; the rest is left out as after a failed read.
        return {{Problem{MessageId::DefinitionFileReadError, std::make_error_code(std::errc::not_enough_memory)}}};
    }
}
