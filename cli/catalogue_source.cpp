/*
 * Turns a command's catalogue choice into loaded templates and printed diagnostics.
 * LocateCatalogue picks the path, ReadCatalogue opens it and registers it with the catalogue
 * before parsing, and ReportCatalogueReading prints each problem prefixed by the path and line.
 * ReadCommandCatalogues chains these for the given or installed file and then the user's. For
 * refused header lines, DescribeDefinitionProblem reopens the file to say what the line should be
 * and what is wrong with it as written.
 */
#include "cli/catalogue_source.h"

#include "catalogue/user_catalogue.h"

#include "cli/message_printer.h"
#include "cli/output.h"
#include "host/files/file_system.h"
#include "host/files/text_stream.h"
#include "messages/outcome_messages.h"
#include "resources/message_ids.h"
#include "state/process_state.h"

#include <algorithm>

namespace cli {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// What each header line must be, for the line the reader refused.
std::string HeaderExpectation(unsigned line) {
    switch (line) {
        case 1: return "expected " + Quote("ToolName: " + std::string(DefinitionToolName));
        case 2: return "expected " + Quote("FileType: " + std::string(DefinitionFileType));
        case 3: return "expected a \"Version\" line with a value";
        case 4: return "expected a \"Template\" line or the end of the file";
        default: return {};
    }
}

// The line of the file as read, without its line end; nothing when it cannot be read.
std::optional<std::string> LineOfFile(const std::string& path, unsigned number) {
    host::Result<host::TextReader> reader = host::TextReader::Open(path);
    if (!reader) return std::nullopt;
    std::string line;
    // Reads from the start up to the wanted line; a file shorter than that gives nothing, and for
    // number 0 the loop never runs and an empty line comes back.
    for (unsigned i = 1; i <= number; ++i)
        if (reader->readLine(line) != host::TextReader::Result::Line) return std::nullopt;
    // A trailing newline left by readLine is dropped, so the checks below see the value's own last
    // byte.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

bool EndsInBlank(std::string_view text) { return !text.empty() && (text.back() == ' ' || text.back() == '\t'); }

// What is wrong with a refused header line as written, beyond what it should be.
std::string HeaderFault(const std::string& path, unsigned number) {
    auto line = LineOfFile(path, number);
    if (!line) return {};
    std::vector<std::string> faults;
    if (std::string_view(*line).starts_with(ByteOrderMark))
        faults.push_back("the line starts with a byte-order mark (bytes EF BB BF), which must be removed");
    // Only the two fixed lines must match their value exactly.
    if ((number == 1 || number == 2) && EndsInBlank(*line))
        faults.push_back("the line ends in blanks, which count as part of the value");
    std::string joined;
    // Faults are joined with "; ": two give "A; B", and none gives "", so the caller adds nothing.
    for (const auto& fault : faults) joined += (joined.empty() ? "" : "; ") + fault;
    return joined;
}

}  // namespace

bool CatalogueReading::usable() const {
    // all_of over no problems is true, so an opened file read without problems is usable; any
    // problem other than TooManyTemplates makes it unusable.
    return opened() && std::all_of(outcome.problems.begin(), outcome.problems.end(), [](const Problem& problem) {
               return problem.messageId == MessageId::TooManyTemplates;
           });
}

CatalogueSource LocateCatalogue(const std::optional<std::string>& given) {
    CatalogueSource source;
    source.path = given ? *given : MakeTemplateDefinitionPath(QueryInstallDirectory());
    source.directory = host::ContainingDirectory(source.path);
    return source;
}

CatalogueReading ReadCatalogue(const CatalogueSource& source, Catalogue& catalogue,
                               const DefinitionLineObserver& observer) {
    host::Result<host::TextReader> file = host::TextReader::Open(source.path);
    // Nothing is registered with the catalogue for a file that could not be opened.
    if (!file) return {file.error(), {}};
    // Registered before parsing so that every template this parse appends maps back to this file
    // through fileOf.
    catalogue.beginFile({source.path, source.directory});
    return {{}, ParseTemplateDefinitionFile(*file, catalogue, observer)};
}

std::optional<CatalogueSource> UserCatalogueSource() {
    const std::string path = UserCataloguePath();
    // Only existence is checked, so a user catalogue that exists but cannot be read still goes to
    // ReadCatalogue and has its open error reported.
    if (!host::QueryPathInfo(path)) return std::nullopt;
    return LocateCatalogue(path);
}

bool ReadCommandCatalogues(const std::optional<std::string>& given, Catalogue& catalogue,
                           const DefinitionLineObserver& observer) {
    const CatalogueSource installed = LocateCatalogue(given);
    if (!ReportCatalogueReading(installed, ReadCatalogue(installed, catalogue, observer))) return false;
    // An explicitly given catalogue stands alone; the user's templates are not added to it.
    if (given) return true;
    // The user's templates come after the installed ones; a broken user catalogue is told
    // and the installed templates serve all the same.
    if (std::optional<CatalogueSource> user = UserCatalogueSource())
        ReportCatalogueReading(*user, ReadCatalogue(*user, catalogue, observer));
    return true;
}

std::string DescribeDefinitionProblem(const CatalogueSource& source, const Problem& problem) {
    std::string text = ProblemBox(problem).text;
    // Only InvalidDefinitionFile gets the header detail; every other problem keeps ProblemBox's
    // text alone.
    if (problem.messageId != MessageId::InvalidDefinitionFile) return text;
    std::string detail = HeaderExpectation(problem.line);
    if (std::string fault = HeaderFault(source.path, problem.line); !fault.empty())
        detail += (detail.empty() ? "" : "; ") + fault;
    // A refused first line ending in a blank yields the text followed by " (expected ...; the line
    // ends in blanks, ...)".
    if (!detail.empty()) text += " (" + detail + ")";
    return text;
}

bool ReportCatalogueReading(const CatalogueSource& source, const CatalogueReading& reading) {
    // An open failure is one complaint with the system's reason, not a box, and makes the
    // catalogue unusable.
    if (!reading.opened()) {
        Complain(DisplayPath(source.path) + ": " + reading.openError.message());
        return false;
    }
    const std::string where = DisplayPath(source.path);
    for (const Problem& problem : reading.outcome.problems) {
        host::MessageBoxRequest box = ProblemBox(problem);
        // ProblemBox's other fields are kept and only the text is replaced; a line of 0 leaves out
        // ":LINE", giving "FILE: text".
        box.text = where + (problem.line ? ":" + std::to_string(problem.line) : "") + ": " +
                   DescribeDefinitionProblem(source, problem);
        PrintMessageBox(box);
    }
    return reading.usable();
}

}  // namespace cli
