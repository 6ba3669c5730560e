#include "catalogue/definition_file.h"

#include "resources/message_ids.h"

#include <array>

namespace {

using Keyword = DefinitionKeyword;

constexpr std::array<std::string_view, 12> Keywords = {
    "",     "ToolName", "FileType",       "Version", "Template", "Description",
    "ParentClass", "ParentFileName", "File", "Symbol", "Text", "TemplateType",
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

Keyword ClassifyLine(std::string_view line, std::string& value) {
    value.clear();
    // The template's strings end at a NUL, so nothing after one could ever be read back;
    // a File line must not pass for complete on a second name that reads as empty.
    line = line.substr(0, line.find('\0'));
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return Keyword::None;
    std::optional<Keyword> keyword = FindDefinitionKeyword(line.substr(0, colon));
    if (!keyword) return Keyword::None;
    std::size_t start = colon + 1;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start == line.size()) return Keyword::None;  // nothing but blanks after the colon
    value.assign(line.substr(start));
    return *keyword;
}

// One read of the file: a line with its keyword, the end, or a read that failed.
struct LineRead {
    enum class Kind { Line, End, Failed };
    Kind kind = Kind::End;
    Keyword keyword = Keyword::EndOfFile;
};

// Reads one whole line (an over-long line is never split into further lines) and
// classifies it; line keeps the text as read, without its line end.
LineRead ReadClassifiedLine(host::TextReader& file, std::string& line, std::string& value) {
    value.clear();
    switch (file.readLine(line)) {
        case host::TextReader::Result::End: line.clear(); return {LineRead::Kind::End};
        case host::TextReader::Result::Error: line.clear(); return {LineRead::Kind::Failed};
        case host::TextReader::Result::Line: break;
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return {LineRead::Kind::Line, ClassifyLine(line, value)};
}

// Keeps the last line read and its number for the observer.
struct LineReader {
    host::TextReader& file;
    std::string line;
    std::string value;
    unsigned number = 0;
    LineRead read;

    const LineRead& next() {
        read = ReadClassifiedLine(file, line, value);
        if (read.kind == LineRead::Kind::Line) ++number;
        return read;
    }

    // The line the last read was about: the one it took, or the one it could not take.
    unsigned problemLine() const { return read.kind == LineRead::Kind::Line ? number : number + 1; }
};

}  // namespace

std::optional<DefinitionKeyword> FindDefinitionKeyword(std::string_view keyword) {
    for (std::size_t code = 0; code < Keywords.size(); ++code)
        if (Keywords[code] == keyword) return static_cast<DefinitionKeyword>(code);
    return std::nullopt;
}

DefinitionKeyword ReadDefinitionLine(host::TextReader& file, std::string& value) {
    std::string line;
    return ReadClassifiedLine(file, line, value).keyword;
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

DefinitionOutcome ParseTemplateDefinitionFile(host::TextReader& file, Catalogue& catalogue,
                                              const DefinitionLineObserver& observer) {
    using Outcome = DefinitionLineEvent::Outcome;
    using Kind = LineRead::Kind;
    // The record carries nothing; the reader keeps its own, as it lies below the state
    // that holds the program's.
    host::Environment env;
    LineReader reader{file, {}, {}, 0, {}};
    DefinitionOutcome outcome;
    auto tell = [&](Keyword keyword, Outcome what, const TemplateFile* added = nullptr) {
        if (observer) observer({reader.number, keyword, reader.line, what, added});
    };
    auto stop = [&](std::uint16_t messageId, std::error_code reason = {}) {
        outcome.problems.push_back({messageId, reason, reader.problemLine()});
        return outcome;
    };

    // The header: three fixed lines, then a template or the end, with nothing between.
    const struct {
        Keyword keyword;
        std::string_view value;  // empty: any non-empty value
    } header[] = {
        {Keyword::ToolName, DefinitionToolName}, {Keyword::FileType, DefinitionFileType}, {Keyword::Version, {}}};
    for (const auto& expected : header) {
        const LineRead& read = reader.next();
        if (read.kind == Kind::Failed) return stop(MessageId::DefinitionFileReadError, file.error());
        if (read.keyword != expected.keyword || (!expected.value.empty() && reader.value != expected.value))
            return stop(MessageId::InvalidDefinitionFile);
        tell(read.keyword, Outcome::Header);
    }
    const LineRead& read = reader.next();
    if (read.kind == Kind::Failed) return stop(MessageId::DefinitionFileReadError, file.error());
    if (read.keyword != Keyword::Template && read.kind != Kind::End) return stop(MessageId::InvalidDefinitionFile);

    QuorvelTemplate* current = nullptr;
    // read follows the reader: each next() reads into it.
    for (; read.kind != Kind::End; reader.next()) {
        if (read.kind == Kind::Failed) return stop(MessageId::DefinitionFileReadError, file.error());
        const Keyword keyword = read.keyword;
        switch (keyword) {
            case Keyword::Template:
                current = catalogue.newTemplate();
                // The count is 16 bits: the rest is left out rather than wrapped.
                if (!current) return stop(MessageId::TooManyTemplates);
                tell(keyword, Outcome::TemplateStarted);
                break;
            case Keyword::Description:
                current->_set_description(&env, reader.value);
                tell(keyword, Outcome::AttributeSet);
                break;
            case Keyword::ParentClass:
                current->_set_parentName(&env, reader.value);
                tell(keyword, Outcome::AttributeSet);
                break;
            case Keyword::ParentFileName:
                current->_set_parentFilename(&env, reader.value);
                tell(keyword, Outcome::AttributeSet);
                break;
            case Keyword::Text:
                current->_set_text(&env, reader.value);
                tell(keyword, Outcome::AttributeSet);
                break;
            case Keyword::File: {
                // Kept even without a second name, so that generating it fails where the
                // user sees it instead of the file going missing unnoticed.
                DefinitionPair pair = SplitDefinitionPair(reader.value);
                TemplateFile* file = catalogue.newFile();
                file->_set_inputFile(&env, pair.first);
                file->_set_outputFile(&env, pair.second);
                current->_get_files(&env)->addNode(&env, file);
                tell(keyword, pair.second.empty() ? Outcome::PairIncomplete : Outcome::FileAdded, file);
                break;
            }
            case Keyword::Symbol: {
                // A symbol without a value is declared with the empty value.
                DefinitionPair pair = SplitDefinitionPair(reader.value);
                TemplateSymbol* symbol = catalogue.newSymbol();
                symbol->_set_symbol(&env, pair.first);
                symbol->_set_value(&env, pair.second);
                current->_get_symbols(&env)->addNode(&env, symbol);
                tell(keyword, Outcome::SymbolAdded);
                break;
            }
            default:
                tell(keyword, Outcome::PassedOver);
                break;
        }
    }
    return outcome;
}
