/*
 * Parses the line-based resource script into a ResourceModule. Parser cuts the text into lines,
 * and Tokenise splits each line into bare words and quoted texts. Statement hands those tokens out
 * one at a time, checking each one's kind and range. Block resources read lines until their END,
 * and menus recurse once per submenu level. Every error throws Failure, which ParseResourceScript
 * catches and turns into a DamagedScript result carrying the number of the last line read.
 */
#include "host/resource_format/resource_script.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <vector>

namespace host {
namespace {

// quoted tells a quoted text from a bare word with the same characters. Because of it, a quoted
// "END" is never taken as a keyword, and a quoted "12" is not a number.
struct Token {
    std::string text;
    bool quoted = false;
};

// Control bytes of a damaged script's words are shown as \xHH: a NUL would otherwise
// end the message where it stands.
std::string Printable(std::string_view message) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string shown;
    // Bytes below 0x20 and DEL are replaced, while bytes from 0x80 up pass through so UTF-8 stays
    // readable. For example, a tab (0x09) shows as \x09.
    for (unsigned char c : message) {
        if (c < 0x20 || c == 0x7f) {
            shown += "\\x";
            shown += digits[c >> 4];
            shown += digits[c & 0xf];
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

struct Failure : std::runtime_error {
    explicit Failure(std::string_view message) : std::runtime_error(Printable(message)) {}
};

// Upper- and lower-case hex digits are both accepted, and -1 marks any other byte.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A '#' outside quotes drops the rest of the line, but inside quotes it is ordinary text. A bare
// word ends at a blank or at a '"', so abc"x" gives two tokens: the word abc and the text x.
std::vector<Token> Tokenise(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token token{{}, true};
            ++i;
            for (;;) {
                if (i >= line.size()) throw Failure("text without its closing quote");
                char d = line[i++];
                if (d == '"') break;
                if (d != '\\') {
                    token.text += d;
                    continue;
                }
                if (i >= line.size()) throw Failure("text ends inside an escape");
                char e = line[i++];
                switch (e) {
                    case '\\': token.text += '\\'; break;
                    case '"': token.text += '"'; break;
                    case 't': token.text += '\t'; break;
                    case 'n': token.text += '\n'; break;
                    case 'x': {
                        // Each digit is checked against the line's end before it is read. An
                        // escape like \x4 followed by the closing quote fails because '"' is not a
                        // hex digit. For example, \x41 yields the single byte 0x41.
                        int high = i < line.size() ? HexDigit(line[i]) : -1;
                        int low = i + 1 < line.size() ? HexDigit(line[i + 1]) : -1;
                        if (high < 0 || low < 0) throw Failure("\\x needs two hexadecimal digits");
                        token.text += static_cast<char>(high * 16 + low);
                        i += 2;
                        break;
                    }
                    default: throw Failure(std::string("unknown escape \\") + e);
                }
            }
            tokens.push_back(std::move(token));
        } else {
            std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"') ++i;
            tokens.push_back({std::string(line.substr(start, i - start)), false});
        }
    }
    return tokens;
}

// A cursor over one statement's tokens.
class Statement {
public:
    explicit Statement(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    bool empty() const { return tokens_.empty(); }
    bool atEnd() const { return next_ >= tokens_.size(); }
    // keyword() reads the first token without a check, so it needs a statement that is not empty.
    // nextStatement never returns an empty one.
    const std::string& keyword() const { return tokens_.front().text; }
    bool isKeyword(std::string_view word) const { return !empty() && !tokens_.front().quoted && keyword() == word; }

    // The cursor is set to 1 outright, not advanced, so this must be called right after the
    // keyword test and before any argument is read.
    void skipKeyword() { next_ = 1; }

    // from_chars must consume the whole token. So "12x" fails, and so does "+5", since from_chars
    // takes no plus sign. A value too large for long long reports ec as out of range and fails
    // here too.
    long long number(const char* what) {
        const Token& token = take(what);
        long long value = 0;
        const char* end = token.text.data() + token.text.size();
        auto [ptr, ec] = std::from_chars(token.text.data(), end, value);
        if (token.quoted || ec != std::errc() || ptr != end) throw Failure(std::string(what) + " must be a number");
        return value;
    }

    int id(const char* what) {
        long long value = number(what);
        // Ids are limited to -1 through 65535, so the cast to int below loses nothing. The header
        // documents -1 as "no id".
        if (value < -1 || value > 65535) throw Failure(std::string(what) + " is out of range");
        return static_cast<int>(value);
    }

    std::string text(const char* what) {
        const Token& token = take(what);
        if (!token.quoted) throw Failure(std::string(what) + " must be a quoted text");
        return token.text;
    }

    std::string word(const char* what) {
        const Token& token = take(what);
        if (token.quoted) throw Failure(std::string(what) + " must be a word, not a text");
        return token.text;
    }

    void expectEnd() {
        if (!atEnd()) throw Failure("unexpected \"" + tokens_[next_].text + "\"");
    }

private:
    // Every argument passes through take, so a line that stops early names what is missing, for
    // example "missing dialog title".
    const Token& take(const char* what) {
        if (atEnd()) throw Failure(std::string("missing ") + what);
        return tokens_[next_++];
    }

    std::vector<Token> tokens_;
    std::size_t next_ = 0;
};

class Parser {
public:
    explicit Parser(std::string_view script) : script_(script) {}

    // Only these five keywords may start a top-level statement. Each block reader consumes lines
    // through its own END before this loop asks for the next statement.
    void parse(ResourceModule& module) {
        while (auto statement = nextStatement()) {
            if (statement->isKeyword("STRINGTABLE")) {
                statement->skipKeyword();
                statement->expectEnd();
                parseStrings(module);
            } else if (statement->isKeyword("DIALOG")) {
                parseDialog(*statement, module);
            } else if (statement->isKeyword("MENU")) {
                statement->skipKeyword();
                MenuTemplate menu;
                menu.id = statement->id("menu id");
                statement->expectEnd();
                menu.items = parseMenuItems(0);
                insertUnique(module.menus, menu.id, std::move(menu), "menu");
            } else if (statement->isKeyword("HELPTABLE")) {
                parseHelpTable(*statement, module);
            } else if (statement->isKeyword("HELPSUBTABLE")) {
                parseHelpSubtable(*statement, module);
            } else {
                throw Failure("unknown resource \"" + statement->keyword() + "\"");
            }
        }
    }

    int line() const { return line_; }

private:
    std::optional<Statement> nextStatement() {
        while (position_ < script_.size()) {
            // The last line need not end in '\n'. position_ then lands one past the size, which
            // ends the loop.
            std::size_t end = script_.find('\n', position_);
            if (end == std::string_view::npos) end = script_.size();
            std::string_view text = script_.substr(position_, end - position_);
            position_ = end + 1;
            // line_ counts every line read, including blank and comment lines, so the reported
            // number matches the script's own line numbering.
            ++line_;
            Statement statement(Tokenise(text));
            if (!statement.empty()) return statement;
        }
        return std::nullopt;
    }

    // The script ending inside a block is an error that names the block, and the line reported is
    // the script's last.
    Statement nextInBlock(const char* block) {
        auto statement = nextStatement();
        if (!statement) throw Failure(std::string(block) + " has no END");
        return std::move(*statement);
    }

    template <typename Map, typename Value>
    static void insertUnique(Map& map, int id, Value&& value, const char* what) {
        // emplace keeps the first entry when an id is repeated, and the repeat is reported, so a
        // script cannot quietly replace an earlier resource of the same type.
        if (!map.emplace(id, std::forward<Value>(value)).second)
            throw Failure(std::string(what) + " " + std::to_string(id) + " is defined twice");
    }

    // Everything left on the line must be a bare word. A quoted text among the flags fails.
    static std::vector<std::string> flags(Statement& statement) {
        std::vector<std::string> words;
        while (!statement.atEnd()) words.push_back(statement.word("style flag"));
        return words;
    }

    void parseStrings(ResourceModule& module) {
        for (;;) {
            Statement statement = nextInBlock("STRINGTABLE");
            if (statement.isKeyword("END")) return;
            int id = statement.id("string id");
            std::string text = statement.text("string text");
            statement.expectEnd();
            insertUnique(module.strings, id, std::move(text), "string");
        }
    }

    // The header line carries the id, the title, x, y, width and height, then style flags to the
    // end of the line. CONTROL lines follow until END, and controls are kept in script order.
    void parseDialog(Statement& header, ResourceModule& module) {
        header.skipKeyword();
        DialogTemplate dialog;
        dialog.id = header.id("dialog id");
        dialog.title = header.text("dialog title");
        dialog.x = static_cast<int>(header.number("x"));
        dialog.y = static_cast<int>(header.number("y"));
        dialog.cx = static_cast<int>(header.number("width"));
        dialog.cy = static_cast<int>(header.number("height"));
        dialog.flags = flags(header);
        for (;;) {
            Statement statement = nextInBlock("DIALOG");
            if (statement.isKeyword("END")) break;
            if (!statement.isKeyword("CONTROL")) throw Failure("a dialog holds CONTROL lines only");
            statement.skipKeyword();
            ControlTemplate control;
            control.id = statement.id("control id");
            control.kind = statement.word("control kind");
            control.text = statement.text("control text");
            control.x = static_cast<int>(statement.number("x"));
            control.y = static_cast<int>(statement.number("y"));
            control.cx = static_cast<int>(statement.number("width"));
            control.cy = static_cast<int>(statement.number("height"));
            control.flags = flags(statement);
            dialog.controls.push_back(std::move(control));
        }
        insertUnique(module.dialogs, dialog.id, std::move(dialog), "dialog");
    }

    // A word with '=' sets style or attribute outright to a uint32 value, while disabled and
    // checked OR in their bits. Words apply from left to right, so "checked attribute=0" ends with
    // attribute 0, while "attribute=0 checked" keeps the checked bit.
    static void applyItemWords(Statement& statement, MenuItem& item) {
        while (!statement.atEnd()) {
            std::string word = statement.word("item flag");
            auto equals = word.find('=');
            if (equals != std::string::npos) {
                std::string name = word.substr(0, equals);
                std::uint32_t value = 0;
                const char* first = word.data() + equals + 1;
                const char* last = word.data() + word.size();
                auto [ptr, ec] = std::from_chars(first, last, value);
                if (ec != std::errc() || ptr != last || first == last) throw Failure(name + " needs a number");
                if (name == "style") item.style = value;
                else if (name == "attribute") item.attribute = value;
                else throw Failure("unknown item word " + name);
            } else if (word == "disabled") {
                item.attribute |= MenuAttributeDisabled;
            } else if (word == "checked") {
                item.attribute |= MenuAttributeChecked;
            } else {
                throw Failure("unknown item flag " + word);
            }
        }
    }

    // Each submenu level is one call deeper, so a damaged script must not nest without end.
    static constexpr int MaxSubmenuDepth = 16;

    // depth is 0 for a menu's top level. A SUBMENU met at depth 16 fails, so at most 16 nested
    // submenu levels are accepted.
    std::vector<MenuItem> parseMenuItems(int depth) {
        std::vector<MenuItem> items;
        for (;;) {
            Statement statement = nextInBlock("MENU");
            if (statement.isKeyword("END")) return items;
            MenuItem item;
            if (statement.isKeyword("ITEM")) {
                statement.skipKeyword();
                item.id = statement.id("item id");
                item.text = statement.text("item text");
            } else if (statement.isKeyword("SUBMENU")) {
                if (depth == MaxSubmenuDepth)
                    throw Failure("submenus nest more than " + std::to_string(MaxSubmenuDepth) + " deep");
                statement.skipKeyword();
                item.kind = MenuItem::Kind::Submenu;
                item.id = statement.id("submenu id");
                item.text = statement.text("submenu text");
            } else if (statement.isKeyword("SEPARATOR")) {
                statement.skipKeyword();
                item.kind = MenuItem::Kind::Separator;
            } else {
                throw Failure("a menu holds ITEM, SUBMENU and SEPARATOR lines only");
            }
            // Flag words follow the item's own arguments on the same line. A separator takes them
            // straight after its keyword, as in "SEPARATOR disabled".
            applyItemWords(statement, item);
            // A submenu's items come from the following lines through their own END, read before
            // this item is added to its parent's list.
            if (item.kind == MenuItem::Kind::Submenu) item.items = parseMenuItems(depth + 1);
            items.push_back(std::move(item));
        }
    }

    void parseHelpTable(Statement& header, ResourceModule& module) {
        header.skipKeyword();
        HelpTable table;
        table.id = header.id("help table id");
        header.expectEnd();
        for (;;) {
            Statement statement = nextInBlock("HELPTABLE");
            if (statement.isKeyword("END")) break;
            if (!statement.isKeyword("WINDOW")) throw Failure("a help table holds WINDOW lines only");
            statement.skipKeyword();
            HelpTableRow row;
            row.window = statement.id("window id");
            row.subtable = statement.id("subtable id");
            row.extendedPanel = statement.id("extended help panel");
            statement.expectEnd();
            // Rows keep script order, and a window id may appear in more than one row.
            table.rows.push_back(row);
        }
        insertUnique(module.helpTables, table.id, std::move(table), "help table");
    }

    void parseHelpSubtable(Statement& header, ResourceModule& module) {
        header.skipKeyword();
        HelpSubtable subtable;
        subtable.id = header.id("help subtable id");
        header.expectEnd();
        for (;;) {
            Statement statement = nextInBlock("HELPSUBTABLE");
            if (statement.isKeyword("END")) break;
            int item = statement.id("item id");
            int panel = statement.id("help panel");
            statement.expectEnd();
            // Entries also keep script order, and a repeated item id is accepted here.
            subtable.entries.emplace_back(item, panel);
        }
        insertUnique(module.helpSubtables, subtable.id, std::move(subtable), "help subtable");
    }

    std::string_view script_;
    std::size_t position_ = 0;
    int line_ = 0;
};

}  // namespace

// On failure the partly filled module is thrown away. The line number is the last line read, so a
// missing END is reported at the script's final line.
Result<ResourceModule> ParseResourceScript(std::string_view script) {
    ResourceModule module;
    Parser parser(script);
    try {
        parser.parse(module);
        return module;
    } catch (const Failure& failure) {
        return {ResourceError::DamagedScript, "line " + std::to_string(parser.line()) + ": " + failure.what()};
    }
}

}  // namespace host
