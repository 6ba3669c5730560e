/*
 * Runs template new. It builds a TemplateMakingRequest from the command line and refuses unknown
 * --replace symbols before anything is made. It then proposes the template texts and collects the
 * installed descriptions, and calls MakeTemplate. A refusal becomes one printable complaint
 * through Describe. On success, the output is a line per file, then totals and the catalogue path,
 * written to standard output in one piece.
 */
#include "cli/template_new_command.h"

#include "catalogue/user_catalogue.h"
#include "cli/catalogue_source.h"
#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/program_name.h"
#include "cli/symbol_names.h"
#include "engine/template_maker.h"

#include <filesystem>

namespace cli {
namespace {

std::string Describe(const TemplateRefusal& refusal, const std::string& project) {
    using Reason = TemplateRefusal::Reason;
    // For file refusals, the path is relative to the project, so it is joined to the project
    // before display. An empty path gives an empty file name.
    const std::string file = refusal.path.empty() ? std::string() : DisplayPath(host::JoinHostPath(project, refusal.path));
    // When the refusal holds no error code, why is empty.
    const std::string why = refusal.error ? refusal.error.message() : std::string();
    switch (refusal.reason) {
        case Reason::None: break;
        // Project refusals carry the project's own path, which is shown as it is.
        case Reason::ProjectMissing: return DisplayPath(refusal.path) + ": " + why;
        case Reason::ProjectNotDirectory: return DisplayPath(refusal.path) + " is not a directory";
        case Reason::ProjectUnreadable: return file + ": cannot be read: " + why;
        case Reason::NoFiles: return DisplayPath(project) + " holds no file to make a template of";
        case Reason::SymbolicLink:
            return file + " is a symbolic link, which a template cannot give back; leave it out with --exclude";
        case Reason::SpecialFile: return file + " is no regular file; leave it out with --exclude";
        case Reason::InSubfolder:
            return file + " lies in a subfolder, which generating never creates; leave the folder out with --exclude";
        case Reason::MarkerInFile:
            // The line number follows the file, as in "file:12: holds ...".
            return file + ":" + std::to_string(refusal.line) +
                   ": holds \"%%\", which the template would read as a marker (the marker language has no escape)";
        case Reason::MarkerInName: return file + ": its name holds \"%%\", which a File line would read as a marker";
        case Reason::NameUnusable:
            return file + ": a File line cannot hold its name (a control character, \"\\\" or a leading blank)";
        case Reason::SameTextTwice: return "--replace gives " + Quote(refusal.text) + " for two symbols";
        case Reason::DescriptionUnusable:
            return "description " + Quote(refusal.text) +
                   " cannot name a template (digits only are an index for --template; no control characters)";
        case Reason::DescriptionTaken:
            return "description " + Quote(refusal.text) + " is already that of a template in " +
                   (refusal.path.empty() ? std::string("the installed catalogue") : DisplayPath(refusal.path)) +
                   "; --template could not choose";
        case Reason::LineTooLong:
            // The length given is text.size(), which counts bytes.
            return (refusal.path.empty() ? std::string() : file + ": ") + "its catalogue line would be " +
                   std::to_string(refusal.text.size()) + " characters, over the " +
                   std::to_string(DefinitionLineLimit) + " the catalogue's reader takes: " + Quote(refusal.text);
        case Reason::CatalogueUnusable:
            // The line number is appended only when it is nonzero.
            return DisplayPath(refusal.path) + (refusal.line ? ":" + std::to_string(refusal.line) : std::string()) +
                   ": the user catalogue cannot be read" + (why.empty() ? std::string() : ": " + why) +
                   "; 'check' says what is wrong with it";
        case Reason::CatalogueChanged:
            return DisplayPath(refusal.path) + " changed while the template was made; nothing was added, run again";
        case Reason::WriteFailed: return DisplayPath(refusal.path) + ": cannot be written: " + why + "; nothing was added";
        case Reason::NotVerified:
            return file + ": its markers would not give the file back as it is; nothing was written";
    }
    // Reason::None falls through to here and gives empty text.
    return {};
}

// The descriptions of the installed catalogue, so that the new one does not repeat them.
std::set<std::string> InstalledDescriptions() {
    std::set<std::string> descriptions;
    Catalogue catalogue;
    const CatalogueSource source = LocateCatalogue(std::nullopt);
    // If the installed catalogue cannot be read, no installed descriptions are passed on.
    if (!ReadCatalogue(source, catalogue).usable()) return descriptions;
    host::Environment env;
    // Being a set, it holds each description once.
    for (const QuorvelTemplate* entry : catalogue) descriptions.emplace(entry->_get_description(&env));
    return descriptions;
}

}  // namespace

int RunTemplateNewCommand(const CommandLine& line) {
    TemplateMakingRequest request;
    request.description = *line.description;
    request.project = *line.from;
    request.excludes = line.excludes;
    request.catalogueDirectory = UserCatalogueDirectory();
    for (const TextReplacement& replacement : line.replacements) {
        // The first --replace whose symbol the program does not set stops the command before
        // anything is made.
        if (!IsProgramSymbol(replacement.symbol)) {
            Complain("--replace " + replacement.text + "=" + replacement.symbol + ": " + Quote(replacement.symbol) +
                     " is no symbol the program sets; the symbols are listed in --help");
            return ExitRefused;
        }
        request.replacements.push_back({replacement.text, replacement.symbol});
    }
    const std::string made = std::string(" by ") + ProgramName + " template new.";
    std::error_code unknown;
    // The error_code overload keeps absolute from throwing.
    const std::filesystem::path project = std::filesystem::absolute(request.project, unknown).lexically_normal();
    // A path ending in a separator, such as "/work/app/", has no filename after normalising, so
    // the folder name "app" comes from parent_path.
    std::string base = project.has_filename() ? project.filename().string() : project.parent_path().filename().string();
    // The choices run from fullest to shortest: for /work/app they are "Made from /work/app by
    // quorvel-gen template new.", then "Made from app by ...", then "Made by ...".
    request.textChoices = {"Made from " + project.string() + made, "Made from " + base + made, "Made" + made};
    request.otherDescriptions = InstalledDescriptions();

    const TemplateMaking making = MakeTemplate(request);
    if (!making.made()) {
        // Describe's text holds paths and user texts, so it is made printable before it is shown.
        Complain(Printable(Describe(making.refusal, request.project)));
        return ExitRefused;
    }
    std::string out;
    for (const MadeTemplateFile& file : making.files)
        out += Printable(file.source) + "\t" + Printable(file.generatedName) +
               (file.binary ? "\t(binary, copied unchanged)" : "") + "\n";
    out += "made template " + Quote(request.description) + " of " + std::to_string(making.files.size()) +
           " files in " + Printable(DisplayPath(making.folder)) + "\n";
    if (!making.skipped.empty())
        out += "left out " + std::to_string(making.skipped.size()) + " files and folders (.git, .quorvel, --exclude)\n";
    // catalogueCreated chooses between the wording for a new user catalogue and the wording for an
    // existing one.
    out += std::string(making.catalogueCreated ? "created the user catalogue " : "added it to ") +
           Printable(DisplayPath(making.cataloguePath)) + "\n";
    Write(stdout, out);
    return ExitSuccess;
}

}  // namespace cli
