// Making a template from a working project: its files copied beside the user catalogue
// with the project's own texts turned into markers, and a Template block appended to the
// catalogue. Everything is checked before the first write; a run that fails part way
// takes its files away again, and the catalogue changes last, in one replacement.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <system_error>
#include <vector>

struct TemplateMakingRequest {
    struct Replacement {
        std::string text;
        std::string symbol;
    };
    std::string description;
    std::string project;                     // the project's directory, a native path
    std::vector<Replacement> replacements;   // symbols already known to be the program's
    std::vector<std::string> excludes;       // fnmatch patterns
    std::string catalogueDirectory;          // where the user catalogue and its folders lie
    std::vector<std::string> textChoices;    // the Text value: the first that fits its line
    std::set<std::string> otherDescriptions;  // of other catalogues the programs read
};

// The longest line the definition reader takes, without its line end.
inline constexpr std::size_t DefinitionLineLimit = 159;

struct TemplateRefusal {
    enum class Reason {
        None,
        ProjectMissing,       // path: the project; error
        ProjectNotDirectory,  // path: the project
        ProjectUnreadable,    // path: what could not be read; error
        NoFiles,
        SymbolicLink,         // path: relative to the project
        SpecialFile,          // path: relative to the project
        InSubfolder,          // path: relative to the project
        MarkerInFile,         // path, line
        MarkerInName,         // path
        NameUnusable,         // path: a name with a control byte, "\" or a leading blank
        SameTextTwice,        // text: the TEXT given for two symbols
        DescriptionUnusable,  // text: the description (a control byte, or digits only)
        DescriptionTaken,     // text: the description; path: the catalogue that has it, empty for another
        LineTooLong,          // path: the file whose File line it is, empty for another line; text: the line
        CatalogueUnusable,    // path: the catalogue; line; error (the reader's problem, if any)
        CatalogueChanged,     // path: the catalogue, changed by someone else meanwhile
        WriteFailed,          // path: what could not be written; error
        NotVerified,          // path: a file whose markers would not give it back
    };
    Reason reason = Reason::None;
    std::string path;
    unsigned line = 0;
    std::string text;
    std::error_code error;
};

struct MadeTemplateFile {
    std::string source;         // relative to the project
    std::string templateName;   // relative to the catalogue's folder, "\" between parts
    std::string generatedName;  // with its markers
    bool binary = false;        // copied unchanged
    std::size_t replaced = 0;   // texts turned into markers in its contents
};

struct TemplateMaking {
    TemplateRefusal refusal;  // Reason::None when the template was made
    std::string cataloguePath;
    bool catalogueCreated = false;
    std::string folder;  // host path of the template's folder
    std::string templateName;
    std::vector<MadeTemplateFile> files;
    std::vector<std::string> skipped;  // relative paths left out by an exclusion or as .git
    bool made() const { return refusal.reason == TemplateRefusal::Reason::None; }
};

TemplateMaking MakeTemplate(const TemplateMakingRequest& request);

// A folder name for a description: lower-case ASCII letters and digits, anything else
// as one "-"; "template" when nothing is left.
std::string TemplateFolderName(std::string_view description);
