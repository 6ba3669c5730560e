// One file's update decided from a base, the user's edits of it and the template's
// change of it, all derived from the input, and held against what any line merge must
// keep: a side that alone changed wins whole; a line only one side wrote is never lost
// and, in a conflict, stands on its own side; the result invents no line; a base line
// both sides kept is still there; CRLF inputs give CRLF markers. Which lines a merge
// pairs up is the diff's choice, so nothing is asserted about lines only one side kept.
#include "engine/file_update.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Action = FileUpdate::Action;

[[noreturn]] void Fail(const char* what, const std::string& result) {
    std::fprintf(stderr, "update model: %s\n--- result ---\n%s--- end ---\n", what, result.c_str());
    std::abort();
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // 0 once the input is used up, so every input means something.
    unsigned next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Few letters, so that the diffs meet repeated lines and have to choose.
constexpr const char* Letters[] = {"a", "b", "c", "d", "e"};

struct Line {
    std::string text;
    int origin = -1;  // its index in the base, or -1 for a line the side wrote
};

// Up to seven edits: inserts, deletes and changes. A written line is either a letter or
// a token ("u3", "t0") that no other version holds.
std::vector<Line> Edit(Input& input, std::vector<Line> lines, char token) {
    const unsigned edits = input.next() % 8;
    unsigned written = 0;
    auto newLine = [&]() {
        const unsigned pick = input.next();
        if (pick % 2) return std::string(Letters[(pick / 2) % std::size(Letters)]);
        return std::string(1, token) + std::to_string(written++);
    };
    for (unsigned i = 0; i < edits; ++i) {
        const unsigned kind = input.next() % 3;
        const std::size_t at = lines.empty() ? 0 : input.next() % (lines.size() + (kind == 0 ? 1 : 0));
        if (kind == 0) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), Line{newLine()});
        } else if (!lines.empty() && kind == 1) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (!lines.empty()) {
            lines[at] = Line{newLine()};
        }
    }
    return lines;
}

std::string Join(const std::vector<Line>& lines, const char* end) {
    std::string text;
    for (const Line& line : lines) text += line.text + end;
    return text;
}

bool IsToken(const std::string& text) { return !text.empty() && (text[0] == 'u' || text[0] == 't'); }

std::multiset<std::string> Texts(const std::vector<Line>& lines) {
    std::multiset<std::string> texts;
    for (const Line& line : lines) texts.insert(line.text);
    return texts;
}

struct ResultLine {
    std::string text;
    enum Where { Outside, YoursSide, TheirsSide } where;
};

// The result's lines with where each stands; fails on markers out of order.
std::vector<ResultLine> Parse(const std::string& result, bool crlf, unsigned& regions) {
    std::vector<ResultLine> lines;
    ResultLine::Where where = ResultLine::Outside;
    regions = 0;
    std::size_t start = 0;
    while (start < result.size()) {
        const std::size_t end = result.find('\n', start);
        if (end == std::string::npos) Fail("a last line without a line end", result);
        std::string text = result.substr(start, end - start);
        const bool hasCr = !text.empty() && text.back() == '\r';
        if (hasCr) text.pop_back();
        if (crlf && !hasCr) Fail("an LF line end from CRLF inputs", result);
        if (!crlf && hasCr) Fail("a CR the inputs never had", result);
        start = end + 1;
        if (text == "<<<<<<< your edit") {
            if (where != ResultLine::Outside) Fail("a conflict opened inside a conflict", result);
            where = ResultLine::YoursSide;
            ++regions;
        } else if (text == "=======") {
            if (where != ResultLine::YoursSide) Fail("a separator outside a conflict's first side", result);
            where = ResultLine::TheirsSide;
        } else if (text == ">>>>>>> the template") {
            if (where != ResultLine::TheirsSide) Fail("a conflict closed before its second side", result);
            where = ResultLine::Outside;
        } else {
            lines.push_back({text, where});
        }
    }
    if (where != ResultLine::Outside) Fail("a conflict left open", result);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    const unsigned shape = input.next();
    const bool crlf = shape & 1;
    const bool hasBase = !(shape & 2) || (shape & 4);  // a quarter of the runs: a file the record does not know
    const char* end = crlf ? "\r\n" : "\n";

    std::vector<Line> base;
    if (hasBase) {
        const unsigned count = input.next() % 9;
        for (unsigned i = 0; i < count; ++i)
            base.push_back({Letters[input.next() % std::size(Letters)], static_cast<int>(i)});
    }
    const std::vector<Line> yours = Edit(input, base, 'u');
    const std::vector<Line> theirs = Edit(input, base, 't');
    const std::string baseText = Join(base, end), yoursText = Join(yours, end), theirsText = Join(theirs, end);

    std::optional<std::string_view> baseView;
    if (hasBase) baseView = baseText;
    host::Result<FileUpdate> update = DecideFileUpdate({baseView, yoursText, theirsText});
    if (!update) Fail("the decision failed", update.describe());
    const std::string result = update->writes() ? update->contents : yoursText;

    switch (update->action) {
        case Action::Unchanged:
        case Action::Updated:
        case Action::KeptYours:
        case Action::Merged:
        case Action::Conflict: break;
        default: Fail("an action for a file that is text and on both sides", result);
    }
    if (yoursText == theirsText && result != yoursText) Fail("both sides agree but the result differs", result);
    if (hasBase && yoursText == baseText && result != theirsText) Fail("only the template changed, yet not its text", result);
    if (hasBase && theirsText == baseText && result != yoursText) Fail("only the user changed, yet not their text", result);

    unsigned regions = 0;
    const std::vector<ResultLine> lines = Parse(result, crlf && (!yours.empty() || !theirs.empty()), regions);
    if (update->action == Action::Conflict) {
        if (regions == 0 || regions != update->conflicts) Fail("the conflict count is not the regions'", result);
    } else if (regions != 0 || update->conflicts != 0) {
        Fail("markers in a result that reports no conflict", result);
    }

    const std::multiset<std::string> yoursTexts = Texts(yours), theirsTexts = Texts(theirs), baseTexts = Texts(base);
    std::map<std::string, std::vector<ResultLine::Where>> found;
    for (const ResultLine& line : lines) {
        if (!yoursTexts.contains(line.text) && !theirsTexts.contains(line.text)) Fail("a line neither side has", result);
        found[line.text].push_back(line.where);
    }
    // A token is written once, by one side: it is there once, and on its own side of a conflict.
    for (const auto* side : {&yours, &theirs}) {
        const ResultLine::Where own = side == &yours ? ResultLine::YoursSide : ResultLine::TheirsSide;
        for (const Line& line : *side) {
            if (!IsToken(line.text)) continue;
            const auto& where = found[line.text];
            if (where.size() != 1) Fail("a line one side wrote is lost or repeated", result);
            if (where[0] != ResultLine::Outside && where[0] != own) Fail("a line on the other side of a conflict", result);
        }
    }
    // A base line both sides kept, told apart from every other line by its text.
    for (const Line& line : base) {
        if (baseTexts.count(line.text) != 1 || yoursTexts.count(line.text) != 1 || theirsTexts.count(line.text) != 1)
            continue;
        const auto keeps = [&](const std::vector<Line>& side) {
            return std::any_of(side.begin(), side.end(), [&](const Line& l) { return l.origin == line.origin; });
        };
        if (keeps(yours) && keeps(theirs) && found[line.text].empty()) Fail("a base line both sides kept is lost", result);
    }
    return 0;
}
