/*
 * Lists the catalogue's templates on standard output, one line each: the index, a tab and the
 * description made printable. All the text is built in one string and written once at the end.
 * Because the catalogue is read before anything is printed, a catalogue that cannot be read gives
 * ExitRefused with nothing on standard output. With the long listing, each entry is followed by
 * tab-indented field lines: AppendField formats each one, and AppendDetails gathers them from the
 * template's accessors and its file list.
 */
#include "cli/list_command.h"

#include "cli/catalogue_source.h"
#include "cli/exit_status.h"
#include "cli/output.h"
#include "engine/generation_context.h"

namespace cli {
namespace {

// An empty value gives "\tKeyword:" with no trailing blank. Any other value is made printable, so
// a tab or line feed inside it cannot split the line or the listing.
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

void AppendDetails(std::string& out, const QuorvelTemplate& entry, const GenerationContext& context) {
    AppendField(out, "ParentClass", entry._get_parentName(context.env));
    AppendField(out, "ParentFileName", entry._get_parentFilename(context.env));
    AppendField(out, "Text", entry._get_text(context.env));
    Dravon_LinkedList* files = entry._get_files(context.env);
    // The list is walked with its own getFirst/getNext cursor, and the loop ends when the cursor
    // gives null.
    for (auto* node = files->getFirst(context.env); node; node = files->getNext(context.env)) {
        auto* file = static_cast<const TemplateFile*>(node->_get_object(context.env));
        // The input file and the output file share one File line, joined by a single blank.
        AppendField(out, "File",
                    std::string(file->_get_inputFile(context.env)) + " " + file->_get_outputFile(context.env));
    }
}

}  // namespace

int RunListCommand(const CommandLine& line) {
    host::Environment env;
    SymbolTable symbols;
    Catalogue catalogue;
    if (!ReadCommandCatalogues(line.catalogue, catalogue)) return ExitRefused;
    const GenerationContext context{&env, &symbols, &catalogue, 0};
    std::string out;
    for (std::size_t i = 0; i < catalogue.count(); ++i) {
        const QuorvelTemplate& entry = *catalogue.at(i);
        out += std::to_string(i);
        out += '\t';
        out += Printable(entry._get_description(context.env));
        out += '\n';
        if (line.longListing) {
            // The Catalogue line appears only when fileOf gives a file for the index; otherwise it
            // is left out.
            if (const CatalogueFile* file = catalogue.fileOf(i)) AppendField(out, "Catalogue", DisplayPath(file->definitionPath));
            AppendDetails(out, entry, context);
        }
    }
    Write(stdout, out);
    return ExitSuccess;
}

}  // namespace cli
