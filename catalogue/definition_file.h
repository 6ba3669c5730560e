// Reading the template definition file ("QUORVEL.DAT"): one line at a time, each line
// "Keyword: value", into the catalogue.
#pragma once

#include "catalogue/template_catalogue.h"
#include "host/files/text_stream.h"
#include "resources/problem.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The definition file's name in the installation directory.
inline constexpr const char* DefinitionFileName = "QUORVEL.DAT";

// The keyword of a line, numbered in table order as ReadDefinitionLine answers it. None
// also stands for every line without a keyword; EndOfFile is no keyword but the answer at
// the end of the file.
enum class DefinitionKeyword : int {
    None = 0,
    ToolName = 1,
    FileType = 2,
    Version = 3,
    Template = 4,
    Description = 5,
    ParentClass = 6,
    ParentFileName = 7,
    File = 8,
    Symbol = 9,
    Text = 10,
    TemplateType = 11,
    EndOfFile = 99,
};

inline constexpr std::string_view DefinitionToolName = "Dravon Quorvel";
inline constexpr std::string_view DefinitionFileType = "Template Definition File";
// The header a new definition file gets, with LF line ends, as everything the program
// writes itself.
inline constexpr std::string_view DefinitionHeader =
    "ToolName: Dravon Quorvel\nFileType: Template Definition File\nVersion: 0 6 0\n";

// The keyword exactly as written (case and blanks count), or nothing when the table does
// not hold it. The empty keyword is None.
std::optional<DefinitionKeyword> FindDefinitionKeyword(std::string_view keyword);

// Reads the next line, however long, and answers its keyword; value receives the text
// after the colon and the blanks that follow it, without the line end. Lines without a
// colon, with an unknown keyword or with an empty value answer None. A read that fails
// ends the file as its end does: file.error() tells the two apart.
DefinitionKeyword ReadDefinitionLine(host::TextReader& file, std::string& value);

// Splits a "File" or "Symbol" value at its first space: the first part, then the rest
// after all the spaces and tabs there. hasSecond is false when there is no space.
struct DefinitionPair {
    std::string first;
    std::string second;
    bool hasSecond = false;
};
DefinitionPair SplitDefinitionPair(std::string_view value);

// What the reader did with one line, for callers that report on a catalogue.
struct DefinitionLineEvent {
    enum class Outcome {
        Header,          // one of the three header lines
        TemplateStarted,
        AttributeSet,    // Description, ParentClass, ParentFileName or Text
        FileAdded,
        SymbolAdded,
        PassedOver,      // no keyword, an unknown one, an empty value, or a keyword out of place
        PairIncomplete,  // a File line without a second name, added with an empty one
    };
    unsigned lineNumber = 0;
    DefinitionKeyword keyword = DefinitionKeyword::None;
    std::string_view line;        // as read, without its line end
    Outcome outcome = Outcome::PassedOver;
    const TemplateFile* file = nullptr;  // for FileAdded and PairIncomplete
};
using DefinitionLineObserver = std::function<void(const DefinitionLineEvent&)>;

// What reading a definition file came to: every problem in the order it was met, each
// with its line. The catalogue keeps what was read before a problem that stopped it.
struct DefinitionOutcome {
    std::vector<Problem> problems;
    bool clean() const { return problems.empty(); }
};

// Fills the catalogue from a file open at its start. Stops at a bad header (9005, at the
// line that broke it, nothing loaded), at a template beyond the catalogue's count (9027,
// at its Template line) and at a failed read (9028 with the system's reason, at the line
// that could not be read). The reader passes an environment record of its own to the
// model objects it fills.
DefinitionOutcome ParseTemplateDefinitionFile(host::TextReader& file, Catalogue& catalogue,
                                              const DefinitionLineObserver& observer = {});
