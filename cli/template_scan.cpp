/*
 * Scans template text through the marker scanner without expanding anything. Each helper walks the
 * runs the scanner yields and folds them into one answer: a list of markers whose symbol the
 * context cannot supply, whether any run is an unclosed opener, or whether any complete marker
 * exists. ForEachTemplateLine reads a template file through the host text reader and hands each
 * numbered line to a callback, which can pass it on to those scanners one line at a time.
 */
#include "cli/template_scan.h"

#include "engine/marker_language.h"
#include "host/files/text_stream.h"

namespace cli {
namespace {

template <typename Visit>
void ForEachRun(std::string_view text, Visit visit) {
    marker::MarkerScanner scanner(text);
    marker::TextRun run;
    while (scanner.next(run)) visit(run);
}

}  // namespace

void CollectUnsetMarkers(std::string_view text, unsigned line, const GenerationContext& context,
                         std::set<std::string>& reported, std::vector<UnsetMarker>& found) {
    ForEachRun(text, [&](const marker::TextRun& run) {
        // Plain text and unclosed runs are skipped; a marker counts as unset only when getValue
        // answers nothing for its name in the context's environment.
        if (run.kind != marker::TextRun::Kind::Marker || context.symbols->getValue(context.env, run.name)) return;
        // emplace's second is false for a name already in reported, so a symbol used on many lines
        // is listed once, with the line where any call sharing the set first met it.
        if (reported.emplace(run.name).second) found.push_back({std::string(run.text), std::string(run.name), line});
    });
}

bool HasUnclosedMarker(std::string_view text) {
    bool unclosed = false;
    // |= keeps scanning past the first hit; the answer is true if any run is unclosed.
    ForEachRun(text, [&](const marker::TextRun& run) { unclosed |= run.kind == marker::TextRun::Kind::Unclosed; });
    return unclosed;
}

bool HasMarker(std::string_view text) {
    bool any = false;
    ForEachRun(text, [&](const marker::TextRun& run) { any |= run.kind == marker::TextRun::Kind::Marker; });
    return any;
}

std::error_code ForEachTemplateLine(std::string_view hostPath,
                                    const std::function<void(unsigned, std::string_view)>& visit) {
    host::Result<host::TextReader> reader = host::TextReader::Open(hostPath);
    if (!reader) return reader.error();
    std::string line;
    unsigned number = 0;
    for (;;) {
        switch (reader->readLine(line)) {
            case host::TextReader::Result::End: return {};
            case host::TextReader::Result::Error: return reader->error();
            case host::TextReader::Result::Line: break;
        }
        std::string_view text = line;
        // Only the '\n' is dropped; a '\r' before it stays in the text passed to visit.
        if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
        // Pre-incremented so the first line is 1; reaching End returns an empty error code, the
        // same as for an empty file.
        visit(++number, text);
    }
}

}  // namespace cli
