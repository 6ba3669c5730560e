#include "cli/catalogue_source.h"

#include "cli/message_printer.h"
#include "cli/output.h"
#include "host/file_system.h"
#include "host/text_stream.h"
#include "messages/outcome_messages.h"
#include "state/process_state.h"

namespace cli {

CatalogueSource LocateCatalogue(const std::optional<std::string>& given) {
    CatalogueSource source;
    source.path = given ? *given : MakeTemplateDefinitionPath(QueryInstallDirectory());
    source.directory = host::ContainingDirectory(source.path);
    return source;
}

CatalogueReading ReadCatalogue(const CatalogueSource& source, Catalogue& catalogue, host::Environment* env,
                               const DefinitionLineObserver& observer) {
    CatalogueReading reading;
    host::TextReader file = host::TextReader::Open(source.path, reading.openError);
    reading.opened = file.isOpen();
    if (reading.opened) reading.outcome = ParseTemplateDefinitionFile(file, catalogue, env, observer);
    return reading;
}

bool ReportCatalogueReading(const CatalogueSource& source, const CatalogueReading& reading) {
    if (!reading.opened) {
        Complain(DisplayPath(source.path) + ": " + reading.openError.message());
        return false;
    }
    for (const auto& box : DefinitionBoxes(reading.outcome)) PrintMessageBox(box);
    return reading.clean();
}

}  // namespace cli
