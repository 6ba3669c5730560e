/*
 * Picks Sample and Test lines out of the lines the definition parser passes over. The collector
 * opens a fresh TemplateExtras on each template start and hands later passed-over lines to
 * TakeTemplateExtrasLine, which sorts each into samples, tests or problems. ReadTemplateExtras
 * runs the parser over a local catalogue that is discarded, only to drive the collector.
 */
#include "catalogue/template_extras.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view ValueAfterColon(std::string_view line, std::size_t colon) {
    // Blanks after the colon are skipped but trailing ones are kept: "Test:  make check " gives
    // "make check ".
    std::size_t start = colon + 1;
    while (start < line.size() && IsBlank(line[start])) ++start;
    return line.substr(start);
}

}  // namespace

bool IsMarkerSymbolName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '%' || IsBlank(c) || byte < 0x20 || byte == 0x7f) return false;
    }
    // A marker's contents of six bytes or more that begin with "upper" or "lower" carry a
    // case modifier, so such a name could never be looked up as itself.
    if (name.size() >= 6 && (name.starts_with("upper") || name.starts_with("lower"))) return false;
    return true;
}

bool TakeTemplateExtrasLine(unsigned lineNumber, std::string_view line, TemplateExtras& extras) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    // The keyword is compared exactly with no trimming or case folding, so " Test:" or "test:"
    // returns false and is left alone.
    const std::string_view keyword = line.substr(0, colon);
    const std::string_view value = ValueAfterColon(line, colon);
    using Kind = TemplateExtrasProblem::Kind;
    if (keyword == "Test") {
        if (value.empty())
            extras.problems.push_back({Kind::TestWithoutCommand, lineNumber, {}});
        else
            extras.tests.push_back({std::string(value), lineNumber});
        return true;
    }
    if (keyword != "Sample") return false;
    // The first '=' splits: "A=b=c" gives name "A" and value "b=c"; the value may be empty.
    const std::size_t equals = value.find('=');
    if (equals == std::string_view::npos) {
        extras.problems.push_back({Kind::SampleWithoutEquals, lineNumber, std::string(value)});
        return true;
    }
    const std::string_view name = value.substr(0, equals);
    if (name.empty())
        extras.problems.push_back({Kind::SampleWithoutName, lineNumber, std::string(value)});
    else if (!IsMarkerSymbolName(name))
        extras.problems.push_back({Kind::SampleNameUnusable, lineNumber, std::string(name)});
    else
        extras.samples.push_back({std::string(name), std::string(value.substr(equals + 1)), lineNumber});
    return true;
}

void TemplateExtrasCollector::observe(const DefinitionLineEvent& event) {
    using Outcome = DefinitionLineEvent::Outcome;
    if (event.outcome == Outcome::TemplateStarted) {
        templates_.push_back({});
        templates_.back().templateLine = event.lineNumber;
        return;
    }
    // Passed-over lines before the first Template line have no block to go into and are dropped.
    if (event.outcome == Outcome::PassedOver && !templates_.empty())
        TakeTemplateExtrasLine(event.lineNumber, event.line, templates_.back());
}

TemplateExtrasReading ReadTemplateExtras(std::string_view hostPath) {
    TemplateExtrasReading reading;
    host::Result<host::TextReader> file = host::TextReader::Open(hostPath);
    if (!file) {
        reading.openError = file.error();
        return reading;
    }
    Catalogue catalogue;
    TemplateExtrasCollector collector;
    reading.outcome = ParseTemplateDefinitionFile(
        *file, catalogue, [&collector](const DefinitionLineEvent& event) { collector.observe(event); });
    reading.templates = collector.templates();
    return reading;
}
