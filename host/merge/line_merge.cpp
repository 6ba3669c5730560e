#include "host/merge/line_merge.h"

#include <limits>
#include <new>
#include <system_error>
#include <vector>

#include <git2.h>

#include "host/merge/internal/git_library.h"

namespace host {
namespace {

constexpr std::size_t kStandardMarkerWidth = 7;
constexpr std::size_t kWidestMarker = std::numeric_limits<unsigned short>::max();

bool IsMarkerChar(char c) { return c == '<' || c == '=' || c == '>'; }

std::size_t LeadingRun(std::string_view line) {
    if (line.empty() || !IsMarkerChar(line.front())) return 0;
    std::size_t run = 1;
    while (run < line.size() && line[run] == line.front()) ++run;
    return run;
}

// What the inputs tell about their lines, gathered in one pass over each.
struct LineFacts {
    // Marker widths that some input line starts with; the merge's markers must avoid them
    // to be told apart from the user's own lines.
    std::vector<bool> widthTaken = std::vector<bool>(kWidestMarker + 1, false);
    bool anyLineEnd = false;
    bool everyLineEndCrlf = true;

    void add(std::string_view text) {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
            std::size_t run = LeadingRun(line);
            if (run >= kStandardMarkerWidth && run <= kWidestMarker) widthTaken[run] = true;
            if (end == std::string_view::npos) break;
            anyLineEnd = true;
            if (end == 0 || text[end - 1] != '\r') everyLineEndCrlf = false;
            start = end + 1;
        }
    }

    // The narrowest marker no input line could be mistaken for; 0 when there is none.
    std::size_t freeMarkerWidth() const {
        for (std::size_t width = kStandardMarkerWidth; width <= kWidestMarker; ++width) {
            if (!widthTaken[width]) return width;
        }
        return 0;
    }
};

bool HasNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

git_merge_file_input Input(std::string_view text) {
    git_merge_file_input input;
    git_merge_file_input_init(&input, GIT_MERGE_FILE_INPUT_VERSION);
    // An empty view may have no pointer at all.
    input.ptr = text.empty() ? "" : text.data();
    input.size = text.size();
    return input;
}

// libgit2's result with its wide markers turned into the standard ones with the labels,
// and its own LF line ends made CRLF when the inputs have no other kind.
LineMerge Rewrite(std::string_view raw, std::size_t markerWidth, bool crlf, std::string_view yoursLabel,
                  std::string_view theirsLabel) {
    LineMerge result;
    result.kind = LineMerge::Kind::Conflicts;
    std::string& out = result.merged;
    out.reserve(raw.size() + raw.size() / 16);
    std::size_t start = 0;
    while (start < raw.size()) {
        std::size_t end = raw.find('\n', start);
        if (end == std::string_view::npos) {
            out.append(raw.substr(start));
            break;
        }
        std::size_t contentEnd = end > start && raw[end - 1] == '\r' ? end - 1 : end;
        std::string_view content = raw.substr(start, contentEnd - start);
        if (LeadingRun(content) == markerWidth) {
            char marker = content.front();
            out.append(kStandardMarkerWidth, marker);
            std::string_view label = marker == '<' ? yoursLabel : marker == '>' ? theirsLabel : std::string_view();
            if (!label.empty()) {
                out += ' ';
                out += label;
            }
            if (marker == '<') ++result.conflicts;
        } else {
            out.append(content);
        }
        out.append(contentEnd < end || crlf ? "\r\n" : "\n");
        start = end + 1;
    }
    return result;
}

}  // namespace

Result<LineMerge> MergeLines(std::string_view base, std::string_view yours, std::string_view theirs,
                             std::string_view yoursLabel, std::string_view theirsLabel) {
    if (HasNul(base) || HasNul(yours) || HasNul(theirs)) return LineMerge{LineMerge::Kind::Binary, {}, 0};
    if (!git::LibraryReady()) return Result<LineMerge>(git::LibraryError(), git::LibraryErrorText("merge failed"));

    LineFacts facts;
    facts.add(base);
    facts.add(yours);
    facts.add(theirs);
    std::size_t markerWidth = facts.freeMarkerWidth();
    if (markerWidth == 0) {
        return Result<LineMerge>(std::make_error_code(std::errc::value_too_large),
                                 "every conflict marker width occurs in the text");
    }

    git_merge_file_input baseInput = Input(base);
    git_merge_file_input yoursInput = Input(yours);
    git_merge_file_input theirsInput = Input(theirs);
    git_merge_file_options options;
    git_merge_file_options_init(&options, GIT_MERGE_FILE_OPTIONS_VERSION);
    // No labels: the markers are rewritten with them afterwards, so a label can hold
    // anything without being taken for text.
    options.favor = GIT_MERGE_FILE_FAVOR_NORMAL;
    options.flags = GIT_MERGE_FILE_STYLE_MERGE;
    options.marker_size = static_cast<unsigned short>(markerWidth);

    struct Merged {
        git_merge_file_result raw{};
        ~Merged() { git_merge_file_result_free(&raw); }
    } merged;
    if (git_merge_file(&merged.raw, &baseInput, &yoursInput, &theirsInput, &options) < 0) {
        return Result<LineMerge>(git::LibraryError(), git::LibraryErrorText("merge failed"));
    }
    std::string_view text(merged.raw.ptr ? merged.raw.ptr : "", merged.raw.len);
    // A side beyond the size libgit2 diffs is binary to it: no text and no markers.
    if (!merged.raw.automergeable && merged.raw.ptr == nullptr) return LineMerge{LineMerge::Kind::Binary, {}, 0};
    LineMerge result;
    try {
        if (merged.raw.automergeable) {
            result.merged.assign(text);
        } else {
            result = Rewrite(text, markerWidth, facts.anyLineEnd && facts.everyLineEndCrlf, yoursLabel, theirsLabel);
        }
    } catch (const std::bad_alloc&) {
        return std::make_error_code(std::errc::not_enough_memory);
    }
    return result;
}

}  // namespace host
