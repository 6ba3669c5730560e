#include "cli/list_command.h"

#include "cli/catalogue_source.h"
#include "cli/exit_status.h"
#include "cli/output.h"

namespace cli {
namespace {

void AppendField(std::string& out, std::string_view keyword, std::string_view value) {
    out += '\t';
    out += keyword;
    out += ':';
    if (!value.empty()) {
        out += ' ';
        out += Printable(value);
    }
    out += '\n';
}

void AppendDetails(std::string& out, const QuorvelTemplate& entry, host::Environment* env) {
    AppendField(out, "ParentClass", entry._get_parentName(env));
    AppendField(out, "ParentFileName", entry._get_parentFilename(env));
    AppendField(out, "Text", entry._get_text(env));
    Dravon_LinkedList* files = entry._get_files(env);
    for (auto* node = files->getFirst(env); node; node = files->getNext(env)) {
        auto* file = static_cast<const TemplateFile*>(node->_get_object(env));
        AppendField(out, "File", std::string(file->_get_inputFile(env)) + " " + file->_get_outputFile(env));
    }
}

}  // namespace

int RunListCommand(const CommandLine& line) {
    host::Environment env;
    Catalogue catalogue;
    CatalogueSource source = LocateCatalogue(line.catalogue);
    if (!ReportCatalogueReading(source, ReadCatalogue(source, catalogue, &env))) return ExitRefused;
    std::string out;
    for (std::size_t i = 0; i < catalogue.count(); ++i) {
        const QuorvelTemplate& entry = *catalogue.at(i);
        out += std::to_string(i);
        out += '\t';
        out += Printable(entry._get_description(&env));
        out += '\n';
        if (line.longListing) AppendDetails(out, entry, &env);
    }
    Write(stdout, out);
    return ExitSuccess;
}

}  // namespace cli
