#include "catalogue/definition_file.h"

#include "resources/message_ids.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 12> Keywords = {
    "",     "ToolName", "FileType",       "Version", "Template", "Description",
    "ParentClass", "ParentFileName", "File", "Symbol", "Text", "TemplateType",
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int ClassifyLine(std::string_view line, std::string& value) {
    value.clear();
    // The template's strings end at a NUL, so nothing after one could ever be read back;
    // a File line must not pass for complete on a second name that reads as empty.
    line = line.substr(0, line.find('\0'));
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return KeywordNone;
    int code = DefinitionKeywordCode(line.substr(0, colon));
    if (code < 0) return KeywordNone;
    std::size_t start = colon + 1;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start == line.size()) return KeywordNone;  // nothing but blanks after the colon
    value.assign(line.substr(start));
    return code;
}

// Reads one whole line (an over-long line is never split into further lines) and
// classifies it; line keeps the text as read, without its line end.
int ReadClassifiedLine(host::TextReader& file, std::string& line, std::string& value) {
    value.clear();
    switch (file.readLine(line)) {
        case host::TextReader::Result::End: line.clear(); return DefinitionEndOfFile;
        case host::TextReader::Result::Error: line.clear(); return DefinitionReadFailed;
        case host::TextReader::Result::Line: break;
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return ClassifyLine(line, value);
}

// Keeps the last line read and its number for the observer.
struct LineReader {
    host::TextReader& file;
    std::string line;
    std::string value;
    unsigned number = 0;
    int code = KeywordNone;

    int next() {
        code = ReadClassifiedLine(file, line, value);
        if (code != DefinitionEndOfFile && code != DefinitionReadFailed) ++number;
        return code;
    }

    // The line the last read was about: the one it took, or the one it could not take.
    unsigned problemLine() const {
        return code == DefinitionEndOfFile || code == DefinitionReadFailed ? number + 1 : number;
    }
};

}  // namespace

int DefinitionKeywordCode(std::string_view keyword) {
    for (std::size_t code = 0; code < Keywords.size(); ++code)
        if (Keywords[code] == keyword) return static_cast<int>(code);
    return -1;
}

int ReadDefinitionLine(host::TextReader& file, std::string& value) {
    std::string line;
    return ReadClassifiedLine(file, line, value);
}

DefinitionPair SplitDefinitionPair(std::string_view value) {
    DefinitionPair pair;
    auto space = value.find(' ');
    pair.first.assign(value.substr(0, space));
    if (space == std::string_view::npos) return pair;
    std::size_t start = space + 1;
    while (start < value.size() && IsBlank(value[start])) ++start;
    pair.second.assign(value.substr(start));
    pair.hasSecond = true;
    return pair;
}

DefinitionOutcome ParseTemplateDefinitionFile(host::TextReader& file, Catalogue& catalogue, host::Environment* env,
                                              const DefinitionLineObserver& observer) {
    using Outcome = DefinitionLineEvent::Outcome;
    LineReader reader{file, {}, {}, 0, KeywordNone};
    DefinitionOutcome outcome;
    auto tell = [&](int code, Outcome what, const TemplateFile* added = nullptr) {
        if (observer) observer({reader.number, code, reader.line, what, added});
    };
    auto stop = [&](std::uint16_t messageId, std::error_code reason = {}) {
        outcome.problems.push_back({messageId, reason, reader.problemLine()});
        return outcome;
    };

    // The header: three fixed lines, then a template or the end, with nothing between.
    const struct {
        int code;
        std::string_view value;  // empty: any non-empty value
    } header[] = {{KeywordToolName, DefinitionToolName}, {KeywordFileType, DefinitionFileType}, {KeywordVersion, {}}};
    for (const auto& expected : header) {
        int code = reader.next();
        if (code == DefinitionReadFailed) return stop(MessageId::DefinitionFileReadError, file.error());
        if (code != expected.code || (!expected.value.empty() && reader.value != expected.value))
            return stop(MessageId::InvalidDefinitionFile);
        tell(code, Outcome::Header);
    }
    int code = reader.next();
    if (code == DefinitionReadFailed) return stop(MessageId::DefinitionFileReadError, file.error());
    if (code != KeywordTemplate && code != DefinitionEndOfFile) return stop(MessageId::InvalidDefinitionFile);

    QuorvelTemplate* current = nullptr;
    for (; code != DefinitionEndOfFile; code = reader.next()) {
        if (code == DefinitionReadFailed) return stop(MessageId::DefinitionFileReadError, file.error());
        switch (code) {
            case KeywordTemplate:
                current = catalogue.newTemplate();
                // The count is 16 bits: the rest is left out rather than wrapped.
                if (!current) return stop(MessageId::TooManyTemplates);
                tell(code, Outcome::TemplateStarted);
                break;
            case KeywordDescription:
                current->_set_description(env, reader.value);
                tell(code, Outcome::AttributeSet);
                break;
            case KeywordParentClass:
                current->_set_parentName(env, reader.value);
                tell(code, Outcome::AttributeSet);
                break;
            case KeywordParentFileName:
                current->_set_parentFilename(env, reader.value);
                tell(code, Outcome::AttributeSet);
                break;
            case KeywordText:
                current->_set_text(env, reader.value);
                tell(code, Outcome::AttributeSet);
                break;
            case KeywordFile: {
                // Kept even without a second name, so that generating it fails where the
                // user sees it instead of the file going missing unnoticed.
                DefinitionPair pair = SplitDefinitionPair(reader.value);
                TemplateFile* file = catalogue.newFile();
                file->_set_inputFile(env, pair.first);
                file->_set_outputFile(env, pair.second);
                current->_get_files(env)->addNode(env, file);
                tell(code, pair.second.empty() ? Outcome::PairIncomplete : Outcome::FileAdded, file);
                break;
            }
            case KeywordSymbol: {
                // A symbol without a value is declared with the empty value.
                DefinitionPair pair = SplitDefinitionPair(reader.value);
                TemplateSymbol* symbol = catalogue.newSymbol();
                symbol->_set_symbol(env, pair.first);
                symbol->_set_value(env, pair.second);
                current->_get_symbols(env)->addNode(env, symbol);
                tell(code, Outcome::SymbolAdded);
                break;
            }
            default:
                tell(code, Outcome::PassedOver);
                break;
        }
    }
    return outcome;
}
