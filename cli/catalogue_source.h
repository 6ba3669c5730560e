// Finding and reading the template definition file for a command. Unlike the windowed
// program's loader this never creates the file: a missing catalogue is an error here.
#pragma once

#include "catalogue/definition_file.h"

#include <optional>
#include <string>
#include <system_error>

namespace cli {

struct CatalogueSource {
    std::string path;       // host path of the definition file
    std::string directory;  // where its template file names start
};

// The given file, or "QUORVEL.DAT" in the executable's directory, as the windowed program has it.
CatalogueSource LocateCatalogue(const std::optional<std::string>& given);

struct CatalogueReading {
    // Why the file could not be opened; then nothing was read.
    std::error_code openError;
    // What the reader found (bad header, too many templates, a failed read), each at its line.
    DefinitionOutcome outcome;

    bool opened() const { return !openError; }
    bool clean() const { return opened() && outcome.clean(); }
    // True when the templates read can be used: as in the windowed program, a catalogue
    // with more than 65535 templates is used with its first 65535 after the message.
    bool usable() const;
};

// Reads the file into the catalogue with the windowed program's reader; observer sees every line.
CatalogueReading ReadCatalogue(const CatalogueSource& source, Catalogue& catalogue,
                               const DefinitionLineObserver& observer = {});

// The user's own catalogue, when it exists.
std::optional<CatalogueSource> UserCatalogueSource();

// What a command reads: the given catalogue alone, or the installed one and then the
// user's own when it exists, into one catalogue whose templates know their file. Each
// file's problems are printed with its path and line. False when the catalogue given or
// installed cannot be used; a broken user catalogue only costs its own templates.
bool ReadCommandCatalogues(const std::optional<std::string>& given, Catalogue& catalogue,
                           const DefinitionLineObserver& observer = {});

// The catalogue's own text for a problem of the reader, followed, for a refused header
// line, by what the line should be and what is wrong with it as written (a byte-order
// mark, blanks at its end), read from the file again.
std::string DescribeDefinitionProblem(const CatalogueSource& source, const Problem& problem);

// For list and generate: prints the boxes the windowed program would show for the
// reader's problems, each text preceded by "FILE:LINE: ", and says so when the file
// could not be opened. True when the catalogue is usable.
bool ReportCatalogueReading(const CatalogueSource& source, const CatalogueReading& reading);

}  // namespace cli
