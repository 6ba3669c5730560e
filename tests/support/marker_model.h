// The marker language as the guide writes it down, read directly and without the
// production scanner: the reference that the expander is compared with.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace testing_support {

using ModelSymbols = std::map<std::string, std::string, std::less<>>;

// Leftmost "%%" opens, the next "%%" closes, an opener without a closer is copied as it
// stands; an unknown name gives nothing.
inline std::string ModelExpansion(std::string_view text, const ModelSymbols& symbols) {
    auto converted = [](std::string value, char modifier) {
        for (char& c : value) {
            if (modifier == 'u' && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (modifier == 'l' && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return value;
    };
    std::string out;
    for (;;) {
        auto open = text.find("%%");
        if (open == std::string_view::npos) return out.append(text);
        out.append(text.substr(0, open));
        auto close = text.find("%%", open + 2);
        if (close == std::string_view::npos) return out.append(text.substr(open));
        std::string_view contents = text.substr(open + 2, close - open - 2);
        char modifier = 0;
        std::string_view name = contents;
        if (contents.size() >= 6 && (contents.starts_with("upper") || contents.starts_with("lower"))) {
            modifier = contents[0];
            name = contents.size() == 6 ? std::string_view() : contents.substr(6, contents.size() - 7);
        }
        if (auto found = symbols.find(name); found != symbols.end()) out += converted(found->second, modifier);
        text.remove_prefix(close + 2);
    }
}

// A template file expanded line by line, each line's end (LF, CRLF, or none on the last
// line) written as the file has it, and every other byte outside markers as it is.
inline std::string ModelFileExpansion(std::string_view bytes, const ModelSymbols& symbols) {
    std::string out;
    while (!bytes.empty()) {
        auto lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        const bool ended = lf != std::string_view::npos;
        std::string_view end;
        if (ended) end = line.ends_with('\r') ? "\r\n" : "\n";
        if (ended && line.ends_with('\r')) line.remove_suffix(1);
        out += ModelExpansion(std::string(line), symbols);
        out += end;
        bytes.remove_prefix(ended ? lf + 1 : bytes.size());
    }
    return out;
}

}  // namespace testing_support
