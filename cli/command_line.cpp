#include "cli/command_line.h"

#include <array>
#include <string_view>

namespace cli {
namespace {

enum class OptionId { Help, Version, Catalogue, Profile, Long, Template, Set, Output, DryRun };

struct OptionRule {
    OptionId id;
    std::string_view name;
    bool takesValue;
    // The command the option belongs to; None for options every command takes.
    Command command;
};

constexpr std::array<OptionRule, 9> Options = {{
    {OptionId::Help, "help", false, Command::None},
    {OptionId::Version, "version", false, Command::None},
    {OptionId::Catalogue, "catalogue", true, Command::None},
    {OptionId::Profile, "profile", true, Command::Generate},
    {OptionId::Long, "long", false, Command::List},
    {OptionId::Template, "template", true, Command::Generate},
    {OptionId::Set, "set", true, Command::Generate},
    {OptionId::Output, "output", true, Command::Generate},
    {OptionId::DryRun, "dry-run", false, Command::Generate},
}};

const OptionRule* FindOption(std::string_view name) {
    for (const auto& option : Options)
        if (option.name == name) return &option;
    return nullptr;
}

std::optional<Command> CommandNamed(std::string_view name) {
    if (name == "list") return Command::List;
    if (name == "generate") return Command::Generate;
    if (name == "check") return Command::Check;
    return std::nullopt;
}

std::string_view CommandName(Command command) {
    switch (command) {
        case Command::List: return "list";
        case Command::Generate: return "generate";
        case Command::Check: return "check";
        case Command::None: break;
    }
    return "";
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Stores one option's effect; answers an error text or "".
std::string Apply(const OptionRule& option, std::string value, CommandLine& line) {
    switch (option.id) {
        case OptionId::Help: line.help = true; break;
        case OptionId::Version: line.version = true; break;
        case OptionId::Catalogue:
            if (value.empty()) return "option '--catalogue' needs a file name";
            line.catalogue = std::move(value);
            break;
        case OptionId::Profile:
            if (value.empty()) return "option '--profile' needs a file name";
            line.profile = std::move(value);
            break;
        case OptionId::Long: line.longListing = true; break;
        case OptionId::Template: line.templateChoice = std::move(value); break;
        case OptionId::Set: {
            auto assignment = ParseAssignment(value);
            if (!assignment) return "option '--set' needs NAME=VALUE, not " + Quoted(value);
            line.assignments.push_back(std::move(*assignment));
            break;
        }
        case OptionId::Output: line.output = std::move(value); break;
        case OptionId::DryRun: line.dryRun = true; break;
    }
    return {};
}

}  // namespace

std::optional<SymbolAssignment> ParseAssignment(const std::string& text) {
    auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0) return std::nullopt;
    return SymbolAssignment{text.substr(0, equals), text.substr(equals + 1)};
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    CommandLine& line = parsed.line;
    auto fail = [&](std::string error) {
        parsed.error = std::move(error);
        return parsed;
    };

    std::vector<const OptionRule*> seen;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument.starts_with("--")) {
            std::string_view body = std::string_view(argument).substr(2);
            auto equals = body.find('=');
            std::string_view name = body.substr(0, equals);
            const OptionRule* option = FindOption(name);
            if (!option) return fail("unrecognized option " + Quoted("--" + std::string(name)));
            std::string value;
            if (equals != std::string_view::npos) {
                if (!option->takesValue) return fail("option " + Quoted("--" + std::string(name)) + " takes no value");
                value = std::string(body.substr(equals + 1));
            } else if (option->takesValue) {
                // As with getopt, the next argument is the value whatever it looks like.
                if (i + 1 == arguments.size())
                    return fail("option " + Quoted("--" + std::string(name)) + " needs a value");
                value = arguments[++i];
            }
            if (auto error = Apply(*option, std::move(value), line); !error.empty()) return fail(std::move(error));
            seen.push_back(option);
            continue;
        }
        if (!optionsEnded && argument.size() > 1 && argument.front() == '-')
            return fail("unrecognized option " + Quoted(argument));
        if (line.command != Command::None) return fail("unexpected argument " + Quoted(argument));
        auto command = CommandNamed(argument);
        if (!command) return fail("unknown command " + Quoted(argument));
        line.command = *command;
    }

    if (line.help || line.version) return parsed;
    if (line.command == Command::None) return fail("no command given");
    for (const OptionRule* option : seen) {
        if (option->command != Command::None && option->command != line.command)
            return fail("option " + Quoted("--" + std::string(option->name)) + " does not apply to " +
                        Quoted(CommandName(line.command)));
    }
    if (line.command == Command::Generate && !line.templateChoice)
        return fail("'generate' needs --template INDEX or --template DESCRIPTION");
    return parsed;
}

}  // namespace cli
