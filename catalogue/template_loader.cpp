#include "catalogue/template_loader.h"

#include "catalogue/user_catalogue.h"
#include "host/files/file_system.h"
#include "resources/message_ids.h"

#include <new>
#include <system_error>

namespace {

// Why the file could not be created with its header.
std::error_code CreateWithHeader(std::string_view path) {
    host::Result<host::TextWriter> writer = host::TextWriter::Create(path);
    if (!writer) return writer.error();
    writer->write(DefinitionHeader);
    return writer->close();
}

// Reads the open file into the catalogue, its templates marked as this file's.
DefinitionOutcome ParseFrom(host::TextReader& file, std::string_view definitionPath, Catalogue& catalogue,
                            const DefinitionLineObserver& observer) {
    try {
        catalogue.beginFile({std::string(definitionPath), host::ParentDirectory(definitionPath)});
        return ParseTemplateDefinitionFile(file, catalogue, observer);
    } catch (const std::bad_alloc&) {
        // The templates read so far stay; the rest is left out as after a failed read.
        return {{Problem{MessageId::DefinitionFileReadError, std::make_error_code(std::errc::not_enough_memory)}}};
    }
}

}  // namespace

DefinitionOutcome LoadTemplateDefinitionFile(std::string_view definitionPath, Catalogue& catalogue,
                                             const DefinitionLineObserver& observer) {
    host::Result<host::TextReader> file = host::TextReader::Open(definitionPath);
    if (!file) {
        // Only a file that is not there is created; one that is there but unreadable
        // keeps its content.
        std::error_code error = file.error();
        if (error == std::errc::no_such_file_or_directory) error = CreateWithHeader(definitionPath);
        if (error) return {{Problem{MessageId::DefinitionFileNotOpened, error}}};
        file = host::TextReader::Open(definitionPath);
        if (!file) return {};
    }
    return ParseFrom(*file, definitionPath, catalogue, observer);
}

UserCatalogueOutcome LoadUserCatalogue(Catalogue& catalogue, const DefinitionLineObserver& observer) {
    UserCatalogueOutcome loaded{UserCataloguePath(), {}};
    host::Result<host::TextReader> file = host::TextReader::Open(loaded.definitionPath);
    // Most users have none: that is no problem, and nothing is made for them.
    if (!file && file.error() == std::errc::no_such_file_or_directory) return loaded;
    if (!file) {
        loaded.outcome.problems.push_back(Problem{MessageId::DefinitionFileNotOpened, file.error()});
        return loaded;
    }
    loaded.outcome = ParseFrom(*file, loaded.definitionPath, catalogue, observer);
    return loaded;
}
