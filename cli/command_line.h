// The command line of quorvel-gen: one command (the word "template" and "new" or "test"
// after it count as one) and GNU-style long options, each taking its value after "=" or
// as the next argument; "--" ends the options.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

enum class Command { None, List, Generate, Check, Status, Update, TemplateNew, TemplateTest };

// What generate does with files the user changed since the component was generated.
enum class OnEdit { Stop, Merge, Replace };

struct SymbolAssignment {
    std::string name;
    std::string value;
    bool operator==(const SymbolAssignment&) const = default;
};

// One --replace: the project's TEXT, written in the template as the symbol's marker.
struct TextReplacement {
    std::string text;
    std::string symbol;
    bool operator==(const TextReplacement&) const = default;
};

struct CommandLine {
    Command command = Command::None;
    bool help = false;
    bool version = false;
    std::optional<std::string> catalogue;
    std::optional<std::string> profile;
    // list
    bool longListing = false;
    // generate
    std::optional<std::string> templateChoice;
    std::vector<SymbolAssignment> assignments;  // in command-line order
    std::optional<std::string> output;
    bool dryRun = false;
    OnEdit onEdit = OnEdit::Stop;
    // status and update
    std::optional<std::string> component;
    // update
    bool diff = false;
    // template new; template test takes its template in templateChoice
    std::optional<std::string> description;
    std::optional<std::string> from;
    std::vector<TextReplacement> replacements;  // in command-line order
    std::vector<std::string> excludes;
    // template test
    bool keep = false;
};

struct ParsedCommandLine {
    CommandLine line;
    std::string error;  // empty when the command line is usable
};

// arguments excludes the program name. --help and --version win over everything else
// that is well formed; an option that the chosen command does not take is an error.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The command's words as the help names them: "generate", "template new".
std::string CommandName(Command command);

// Splits "NAME=VALUE" at its first "="; nothing when there is no "=" or the name is empty.
std::optional<SymbolAssignment> ParseAssignment(const std::string& text);

}  // namespace cli
