// The lines of a template block that only quorvel-gen reads: "Sample: SYMBOL=VALUE", an
// answer for trying the template out, and "Test: COMMAND", a shell command that checks
// what it generated. The definition reader passes them over as unknown keywords, so the
// windowed program never sees them.
#pragma once

#include "catalogue/definition_file.h"

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

struct TemplateSample {
    std::string name;
    std::string value;
    unsigned line = 0;
};

struct TemplateTestCommand {
    std::string command;
    unsigned line = 0;
};

struct TemplateExtrasProblem {
    enum class Kind {
        SampleWithoutEquals,  // text: the value as written
        SampleWithoutName,    // text: the value as written
        SampleNameUnusable,   // text: the name, which no marker can name
        TestWithoutCommand,
    };
    Kind kind;
    unsigned line = 0;
    std::string text;
};

// What one template block holds, in the order of its lines.
struct TemplateExtras {
    unsigned templateLine = 0;
    std::vector<TemplateSample> samples;
    std::vector<TemplateTestCommand> tests;
    std::vector<TemplateExtrasProblem> problems;
};

// True for a name that "%%NAME%%" names: not empty, no "%", no blank or control byte, and
// not read as an upper(...) or lower(...) marker.
bool IsMarkerSymbolName(std::string_view name);

// Takes a line the definition reader passed over (as read, without its line end) into
// extras when it is a Sample or Test line; false, and extras unchanged, when it is not.
bool TakeTemplateExtrasLine(unsigned lineNumber, std::string_view line, TemplateExtras& extras);

// Collects the extras of every template block while the reader reads the file.
class TemplateExtrasCollector {
public:
    void observe(const DefinitionLineEvent& event);
    // One entry per Template line, in file order.
    const std::vector<TemplateExtras>& templates() const { return templates_; }

private:
    std::vector<TemplateExtras> templates_;
};

struct TemplateExtrasReading {
    std::error_code openError;
    DefinitionOutcome outcome;
    std::vector<TemplateExtras> templates;  // one per Template line, in file order
};

// Reads the definition file at the host path again for its Sample and Test lines.
TemplateExtrasReading ReadTemplateExtras(std::string_view hostPath);
