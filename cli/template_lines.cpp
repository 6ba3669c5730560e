/*
 * Turns a fault found in a Sample or Test line into one sentence for check and template test.
 * Quote keeps the line's own text printable.
 */
#include "cli/template_lines.h"

#include "cli/output.h"

namespace cli {

std::string DescribeTemplateExtrasProblem(const TemplateExtrasProblem& problem) {
    using Kind = TemplateExtrasProblem::Kind;
    switch (problem.kind) {
        case Kind::SampleWithoutEquals:
            return "Sample line " + Quote(problem.text) + " needs SYMBOL=VALUE; 'template test' cannot use it";
        case Kind::SampleWithoutName:
            return "Sample line " + Quote(problem.text) + " names no symbol before its \"=\"";
        case Kind::SampleNameUnusable:
            return "Sample line names " + Quote(problem.text) +
                   ", which no marker can name (no \"%\", blank or control character, and no name of six or more "
                   "letters beginning with \"upper\" or \"lower\")";
        case Kind::TestWithoutCommand: return "Test line names no command";
    }
    // Reached only for a kind outside the listed ones, which gives empty text.
    return {};
}

}  // namespace cli
