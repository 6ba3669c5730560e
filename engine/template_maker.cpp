/*
 * Turns a project folder into a new template beside a catalogue file. MakeTemplate checks the
 * request, collects the project's top-level regular files, and reads any existing catalogue. It
 * then picks an unused folder name and replaces each given literal text in file names and contents
 * with the marker for its symbol. Every file is proven to expand back to its original bytes before
 * anything is written. The writes happen under a lock on the catalogue directory, after the
 * catalogue is checked to be unchanged, and a failed write removes the folder and the files
 * already put into it.
 */
#include "engine/template_maker.h"

#include "catalogue/definition_file.h"
#include "engine/marker_language.h"
#include "host/files/directory_handle.h"
#include "host/files/file_system.h"
#include "host/files/text_stream.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

#include <fcntl.h>
#include <fnmatch.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Reason = TemplateRefusal::Reason;

// Joined to the request's catalogue directory to give the path that is read, checked and finally
// rewritten.
constexpr std::string_view CatalogueFileName = "QUORVEL.DAT";
// Folders that are never part of a template: the version control's, and the record a
// generated component keeps of itself.
constexpr std::string_view AlwaysSkipped[] = {".git", ".quorvel"};
// The most bytes readFile may return for one project file: 256 << 20 = 268435456.
constexpr std::size_t FileSizeLimit = std::size_t(256) << 20;
// TemplateFolderName stops once the name reaches this many characters; dashes at its end are
// trimmed afterwards.
constexpr std::size_t FolderNameLimit = 40;

// For the helpers, whose refusal MakeTemplate copies field by field into its own result;
// Reason::None is the "no refusal" value.
TemplateRefusal Refusal(Reason reason, std::string path = {}, unsigned line = 0, std::string text = {},
                        std::error_code error = {}) {
    return {reason, std::move(path), line, std::move(text), error};
}

// A fresh TemplateMaking holding only the refusal, so any skipped list or catalogue path gathered
// so far is not part of a refused result.
TemplateMaking Refused(Reason reason, std::string path = {}, unsigned line = 0, std::string text = {},
                       std::error_code error = {}) {
    TemplateMaking making;
    making.refusal = {reason, std::move(path), line, std::move(text), error};
    return making;
}

// Bytes below 0x20 (tab and line ends included) and DEL count, so a description or name with a
// newline could break its catalogue line.
bool HasControlByte(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

std::string Upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = marker::ToUpperAscii(c);
    return result;
}

std::string Lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = marker::ToLowerAscii(c);
    return result;
}

// Each literal the project holds, with the marker that gives it back, longest first.
struct Substitution {
    std::string literal;
    std::string marker;
};

// The given texts are added before any case form, and add keeps the first marker for a literal.
// Example: "Foo" for NAME gives "Foo", "FOO" and "foo" with the plain, upper and lower markers;
// for "abc" the lower form equals the text and is dropped. The stable sort keeps this order among
// literals of equal length.
std::vector<Substitution> Substitutions(const std::vector<TemplateMakingRequest::Replacement>& replacements) {
    std::vector<Substitution> all;
    auto add = [&all](std::string literal, std::string marker) {
        for (const Substitution& known : all)
            if (known.literal == literal) return;  // the text as given wins over a case form
        all.push_back({std::move(literal), std::move(marker)});
    };
    for (const auto& replacement : replacements) add(replacement.text, "%%" + replacement.symbol + "%%");
    for (const auto& replacement : replacements) {
        add(Upper(replacement.text), "%%upper(" + replacement.symbol + ")%%");
        add(Lower(replacement.text), "%%lower(" + replacement.symbol + ")%%");
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const Substitution& a, const Substitution& b) { return a.literal.size() > b.literal.size(); });
    return all;
}

// The text with every literal replaced by its marker, leftmost and longest first. A
// marker never touches a "%" of the text, which would run into its delimiters.
std::string Substitute(std::string_view text, const std::vector<Substitution>& substitutions, std::size_t& count) {
    // At each position the substitutions are tried longest first, and the first that matches is
    // used. Example: in "50%Foo" the "Foo" after the "%" stays literal, and so does a "Foo"
    // followed by "%". count grows by one per replacement.
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    // True when the byte just copied was a literal "%"; a marker right after it would start with
    // "%%%".
    bool lastLiteralPercent = false;
    while (at < text.size()) {
        const Substitution* found = nullptr;
        if (!lastLiteralPercent)
            for (const Substitution& substitution : substitutions) {
                const std::size_t end = at + substitution.literal.size();
                if (text.compare(at, substitution.literal.size(), substitution.literal) == 0 &&
                    (end == text.size() || text[end] != '%')) {
                    found = &substitution;
                    break;
                }
            }
        if (found) {
            out += found->marker;
            at += found->literal.size();
            lastLiteralPercent = false;
            ++count;
        } else {
            lastLiteralPercent = text[at] == '%';
            out += text[at++];
        }
    }
    return out;
}

// What the generator makes of the text with the given values.
std::string Expand(std::string_view text, marker::LineEnds lineEnds, const std::map<std::string, std::string>& values) {
    // Gives the generator's reading of a template text: literal runs are copied, and markers
    // become their values in the asked case. A marker naming a symbol not in values produces
    // nothing, so a stray marker makes the round-trip check fail.
    std::string out;
    marker::MarkerScanner scanner(text, lineEnds);
    marker::TextRun run;
    while (scanner.next(run)) {
        if (run.kind != marker::TextRun::Kind::Marker) {
            out += run.text;
            continue;
        }
        auto value = values.find(std::string(run.name));
        if (value != values.end()) marker::AppendWithCase(out, value->second, run.modifier);
    }
    return out;
}

// Each pattern is matched with fnmatch (no flags) against both the path relative to the project,
// with "/" separators, and the entry's own name. Without FNM_PATHNAME, a "*" also matches across
// "/".
bool Excluded(const std::vector<std::string>& patterns, const std::string& relative, const std::string& base) {
    for (const std::string& pattern : patterns)
        if (::fnmatch(pattern.c_str(), relative.c_str(), 0) == 0 || ::fnmatch(pattern.c_str(), base.c_str(), 0) == 0)
            return true;
    return false;
}

struct ProjectFile {
    std::string relative;
    std::string bytes;
};

// Every regular file of the project that goes into the template, or why none can.
TemplateRefusal CollectFiles(const TemplateMakingRequest& request, std::vector<ProjectFile>& files,
                             std::vector<std::string>& skipped) {
    // Errors from the iterator or from symlink_status end the walk and are reported as
    // ProjectUnreadable.
    std::error_code error;
    fs::recursive_directory_iterator entry(request.project, error), end;
    std::vector<std::string> names;
    for (; !error && entry != end; entry.increment(error)) {
        const std::string relative = entry->path().lexically_relative(request.project).generic_string();
        const std::string base = entry->path().filename().string();
        const bool always = std::find(std::begin(AlwaysSkipped), std::end(AlwaysSkipped), base) != std::end(AlwaysSkipped);
        if (always || Excluded(request.excludes, relative, base)) {
            skipped.push_back(relative);
            // An excluded or always-skipped folder is neither entered nor read; only its own
            // relative path is listed as skipped.
            entry.disable_recursion_pending();
            continue;
        }
        const fs::file_status status = entry->symlink_status(error);
        if (error) break;
        // A link, a special file, or any file inside a folder that is not skipped refuses the
        // whole template. A folder that holds no files passes silently.
        if (fs::is_symlink(status)) return Refusal(Reason::SymbolicLink, relative);
        if (fs::is_directory(status)) continue;
        if (!fs::is_regular_file(status)) return Refusal(Reason::SpecialFile, relative);
        if (relative.find('/') != std::string::npos) return Refusal(Reason::InSubfolder, relative);
        names.push_back(relative);
    }
    if (error) return Refusal(Reason::ProjectUnreadable, request.project, 0, {}, error);
    if (names.empty()) return Refusal(Reason::NoFiles);
    // Sorted, so File lines and the numbering of copy names follow byte order of the names, not
    // directory order.
    std::sort(names.begin(), names.end());

    // The files are read through one handle on the project folder, each by its top-level name.
    host::Result<host::DirectoryHandle> project = host::DirectoryHandle::OpenChosen(request.project);
    if (!project) return Refusal(Reason::ProjectUnreadable, request.project, 0, {}, project.error());
    for (const std::string& name : names) {
        host::Result<std::string> bytes = project->readFile(name, FileSizeLimit);
        if (!bytes) return Refusal(Reason::ProjectUnreadable, name, 0, {}, bytes.error());
        files.push_back({name, std::move(*bytes)});
    }
    return {};
}

// The bytes of a text file and the line end of its first line ("\n" when it has none).
struct CatalogueText {
    bool exists = false;
    std::string bytes;
    std::string lineEnd = "\n";
};

// A missing catalogue is no refusal; text.exists then stays false and the defaults stand. The file
// is read twice: once for its exact bytes and line end, once to parse it. Any parse problem
// refuses, with the first problem's line. A template already described as the request is refuses
// too.
TemplateRefusal ReadUserCatalogue(const std::string& path, const TemplateMakingRequest& request, CatalogueText& text) {
    host::Result<host::TextReader> reader = host::TextReader::Open(path);
    if (!reader && reader.error() == std::errc::no_such_file_or_directory) return {};
    if (!reader) return Refusal(Reason::CatalogueUnusable, path, 0, {}, reader.error());
    text.exists = true;
    std::string_view lines;
    for (;;) {
        const host::TextReader::Result result = reader->readLines(lines);
        if (result == host::TextReader::Result::End) break;
        if (result == host::TextReader::Result::Error) return Refusal(Reason::CatalogueUnusable, path, 0, {}, reader->error());
        text.bytes += lines;
    }
    const std::size_t firstEnd = text.bytes.find('\n');
    // Example: "Header\r\nTemplate: ..." has its first "\n" at index 6 and "\r" at 5, so new lines
    // are written with "\r\n".
    if (firstEnd != std::string::npos && firstEnd > 0 && text.bytes[firstEnd - 1] == '\r') text.lineEnd = "\r\n";

    host::Result<host::TextReader> again = host::TextReader::Open(path);
    if (!again) return Refusal(Reason::CatalogueUnusable, path, 0, {}, again.error());
    Catalogue catalogue;
    DefinitionOutcome outcome = ParseTemplateDefinitionFile(*again, catalogue);
    if (!outcome.clean())
        return Refusal(Reason::CatalogueUnusable, path, outcome.problems.front().line, {}, outcome.problems.front().systemReason);
    host::Environment env;
    for (const QuorvelTemplate* entry : catalogue)
        if (entry->_get_description(&env) == request.description)
            return Refusal(Reason::DescriptionTaken, path, 0, request.description);
    return {};
}

// A name for the template's copy of a file that a File line can hold as its first part.
std::string CopyName(const std::string& name, std::set<std::string>& taken) {
    // Spaces become underscores, as a File line separates the template's name from the generated
    // name by a space. taken holds every name handed out. Example: "a b" then "a_b" give "a_b" and
    // "2-a_b".
    std::string base = name;
    std::replace(base.begin(), base.end(), ' ', '_');
    std::string candidate = base;
    for (unsigned number = 2; !taken.insert(candidate).second; ++number)
        candidate = std::to_string(number) + "-" + base;
    return candidate;
}

// Creates each prefix that ends before a "/", and then the whole path. A folder that already
// exists is accepted. The search starts one byte on, so "/a/b" makes "/a" and then "/a/b", never
// an empty prefix.
std::error_code MakeDirectories(const std::string& path) {
    std::string made;
    std::size_t at = 0;
    while (at != std::string::npos) {
        at = path.find('/', at + 1);
        made = path.substr(0, at);
        if (made.empty()) continue;
        std::error_code error = host::CreateOneDirectory(made);
        if (error && error != std::errc::file_exists) return error;
    }
    return {};
}

// Takes the template's folder and what was written into it away again.
void RemoveFolder(const host::DirectoryHandle& parent, const std::string& folder, const std::vector<std::string>& written) {
    // Removes only the files this run wrote, then the folder. unlinkat fails if anything else is
    // left inside, and its result is ignored.
    if (host::Result<host::DirectoryHandle> handle = parent.openChild(folder)) {
        for (const std::string& name : written) handle->removeFile(name);
    }
    ::unlinkat(parent.fd(), folder.c_str(), AT_REMOVEDIR);
}

}  // namespace

// Letters and digits are kept in small letters, and each run of other bytes becomes one dash, none
// at the start. Example: "My Web App!" gives "my-web-app" once the trailing dash is trimmed. An
// empty result becomes "template".
std::string TemplateFolderName(std::string_view description) {
    std::string name;
    for (char c : description) {
        const char lower = marker::ToLowerAscii(c);
        if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9'))
            name += lower;
        else if (!name.empty() && name.back() != '-')
            name += '-';
        if (name.size() >= FolderNameLimit) break;
    }
    while (!name.empty() && name.back() == '-') name.pop_back();
    return name.empty() ? "template" : name;
}

TemplateMaking MakeTemplate(const TemplateMakingRequest& request) {
    // The request itself.
    for (std::size_t i = 0; i < request.replacements.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (request.replacements[i].text == request.replacements[j].text &&
                request.replacements[i].symbol != request.replacements[j].symbol)
                return Refused(Reason::SameTextTwice, {}, 0, request.replacements[i].text);
    // all_of is true for an empty range, so an empty description is refused along with one made
    // only of digits.
    const bool digitsOnly = std::all_of(request.description.begin(), request.description.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
    if (HasControlByte(request.description) || digitsOnly)
        return Refused(Reason::DescriptionUnusable, {}, 0, request.description);
    const std::string descriptionLine = "Description: " + request.description;
    if (descriptionLine.size() > DefinitionLineLimit) return Refused(Reason::LineTooLong, {}, 0, descriptionLine);
    if (request.otherDescriptions.count(request.description))
        return Refused(Reason::DescriptionTaken, {}, 0, request.description);

    host::Result<host::PathInfo> project = host::QueryPathInfo(request.project);
    if (!project) return Refused(Reason::ProjectMissing, request.project, 0, {}, project.error());
    if (!project->isDirectory()) return Refused(Reason::ProjectNotDirectory, request.project);

    TemplateMaking making;
    std::vector<ProjectFile> files;
    // Refused copies the refusal into a fresh result, so the skipped list gathered here is
    // dropped.
    if (TemplateRefusal refusal = CollectFiles(request, files, making.skipped); refusal.reason != Reason::None)
        return Refused(refusal.reason, refusal.path, refusal.line, refusal.text, refusal.error);

    making.cataloguePath = host::JoinHostPath(request.catalogueDirectory, CatalogueFileName);
    CatalogueText catalogue;
    if (TemplateRefusal refusal = ReadUserCatalogue(making.cataloguePath, request, catalogue);
        refusal.reason != Reason::None)
        return Refused(refusal.reason, refusal.path, refusal.line, refusal.text, refusal.error);

    // The folder: the first name not taken beside the catalogue.
    const std::string base = TemplateFolderName(request.description);
    making.templateName = base;
    // Any existing entry at the name counts as taken, file or folder. Example: with "my-app"
    // taken, the next try is "my-app-2", then "my-app-3".
    for (unsigned number = 2; host::QueryEntryInfo(host::JoinHostPath(request.catalogueDirectory, making.templateName));
         ++number)
        making.templateName = base + "-" + std::to_string(number);
    making.folder = host::JoinHostPath(request.catalogueDirectory, making.templateName);

    // Each file's template text and names, every one checked before anything is written.
    const std::vector<Substitution> substitutions = Substitutions(request.replacements);
    std::map<std::string, std::string> values;
    for (const auto& replacement : request.replacements) values.emplace(replacement.symbol, replacement.text);
    std::set<std::string> copyNames;
    std::vector<std::string> contents;
    const std::string& end = catalogue.lineEnd;
    // Only the first text choice whose line fits the limit is written; later ones are ignored, and
    // none is written if none fits.
    std::string block = "Template: " + making.templateName + end + descriptionLine + end;
    for (const std::string& text : request.textChoices) {
        if (("Text: " + text).size() > DefinitionLineLimit) continue;
        block += "Text: " + text + end;
        break;
    }
    for (ProjectFile& file : files) {
        const std::string& name = file.relative;
        // "%%" in a name would read as a marker, and a backslash would clash with the separator in
        // the File line's first part.
        if (name.find("%%") != std::string::npos) return Refused(Reason::MarkerInName, name);
        if (HasControlByte(name) || name.find('\\') != std::string::npos || name.front() == ' ' || name.front() == '\t')
            return Refused(Reason::NameUnusable, name);
        if (const std::size_t marker = file.bytes.find("%%"); marker != std::string::npos)
            return Refused(Reason::MarkerInFile, name,
                           1 + static_cast<unsigned>(std::count(file.bytes.begin(), file.bytes.begin() + marker, '\n')));
        MadeTemplateFile made;
        made.source = name;
        // A file with a NUL byte is treated as binary and copied unchanged: no literal in it is
        // replaced.
        made.binary = file.bytes.find('\0') != std::string::npos;
        std::size_t nameCount = 0;
        made.generatedName = Substitute(name, substitutions, nameCount);
        const std::string copy = CopyName(name, copyNames);
        made.templateName = making.templateName + "\\" + copy;
        contents.push_back(made.binary ? file.bytes : Substitute(file.bytes, substitutions, made.replaced));
        // A round trip through the marker scanner: the name with ordinary line ends, the contents
        // with EndRuns. Any difference from the original bytes refuses, before anything is
        // written.
        if (Expand(made.generatedName, marker::LineEnds::Ordinary, values) != name ||
            Expand(contents.back(), marker::LineEnds::EndRuns, values) != file.bytes)
            return Refused(Reason::NotVerified, name);
        const std::string line = "File: " + made.templateName + " " + made.generatedName;
        if (line.size() > DefinitionLineLimit) return Refused(Reason::LineTooLong, name, 0, line);
        block += line + end;
        making.files.push_back(std::move(made));
    }
    // Appends to the existing bytes as read, or starts from the definition header. A last line
    // without "\n" first gets the catalogue's own line end.
    std::string newCatalogue = catalogue.exists ? catalogue.bytes : std::string(DefinitionHeader);
    if (!newCatalogue.empty() && newCatalogue.back() != '\n') newCatalogue += end;
    newCatalogue += block;
    making.catalogueCreated = !catalogue.exists;

    // The writes: the folder and its files, then the catalogue in one replacement.
    auto failed = [&making](std::string path, std::error_code error) {
        TemplateMaking failure = Refused(Reason::WriteFailed, std::move(path), 0, {}, error);
        failure.cataloguePath = making.cataloguePath;
        return failure;
    };
    if (std::error_code error = MakeDirectories(request.catalogueDirectory))
        return failed(request.catalogueDirectory, error);
    host::Result<host::DirectoryHandle> parent = host::DirectoryHandle::OpenChosen(request.catalogueDirectory);
    if (!parent) return failed(request.catalogueDirectory, parent.error());
    // Two runs at once would each append to the catalogue they read.
    if (std::error_code error = parent->lockForRun(std::chrono::seconds(10))) return failed(request.catalogueDirectory, error);
    CatalogueText now;
    // Re-read under the lock. Only whether the catalogue exists and its bytes are compared with
    // the first read, and the re-read's own refusal is not used.
    ReadUserCatalogue(making.cataloguePath, request, now);
    if (now.exists != catalogue.exists || now.bytes != catalogue.bytes)
        return Refused(Reason::CatalogueChanged, making.cataloguePath);
    // Expected to fail if the folder has appeared since its name was chosen, as this call's error
    // is not excused like MakeDirectories' file_exists.
    if (std::error_code error = host::CreateOneDirectory(making.folder)) return failed(making.folder, error);
    host::Result<host::DirectoryHandle> folder = parent->openChild(making.templateName);
    if (!folder) {
        RemoveFolder(*parent, making.templateName, {});
        return failed(making.folder, folder.error());
    }
    std::vector<std::string> written;
    for (std::size_t i = 0; i < making.files.size(); ++i) {
        // The copy name is what follows the template name and its backslash.
        const std::string copy = making.files[i].templateName.substr(making.templateName.size() + 1);
        std::error_code error;
        host::Result<host::TextWriter> writer =
            host::TextWriter::Create(*folder, copy, host::SystemFileWrites(), 0666, contents[i].size());
        if (!writer) {
            error = writer.error();
        } else {
            writer->write(contents[i]);
            error = writer->close();
        }
        if (error) {
            // Leaves the catalogue untouched: only the folder and the files already written are
            // taken away.
            RemoveFolder(*parent, making.templateName, written);
            return failed(host::JoinHostPath(making.folder, copy), error);
        }
        written.push_back(copy);
    }
    // The catalogue is written last, so it only ever gains a block naming a folder whose files
    // were all written; if this write fails, that folder is removed again.
    host::Result<host::TextWriter> writer = host::TextWriter::Create(making.cataloguePath);
    std::error_code error = writer ? std::error_code() : writer.error();
    if (writer) {
        writer->write(newCatalogue);
        error = writer->close();
    }
    if (error) {
        RemoveFolder(*parent, making.templateName, written);
        return failed(making.cataloguePath, error);
    }
    return making;
}
