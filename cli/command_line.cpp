#include "cli/command_line.h"

#include "cli/program_name.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <functional>
#include <string_view>

namespace cli {
namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Every value an option was given, in command-line order.
using Values = std::vector<std::string>;
// Checks an option's values and stores them; answers an error text or "".
using Store = std::function<std::string(const Values&, CommandLine&)>;

std::string StoreFileName(std::string_view option, const Values& values, std::optional<std::string>& field) {
    for (const auto& value : values)
        if (value.empty()) return "option " + Quoted(option) + " needs a file name";
    field = values.back();
    return {};
}

std::string StoreLast(const Values& values, std::optional<std::string>& field) {
    field = values.back();
    return {};
}

std::string StoreAssignments(const Values& values, CommandLine& line) {
    for (const auto& value : values) {
        auto assignment = ParseAssignment(value);
        if (!assignment) return "option '--set' needs NAME=VALUE, not " + Quoted(value);
        line.assignments.push_back(std::move(*assignment));
    }
    return {};
}

std::string StoreProfile(const Values& values, CommandLine& line) {
    return StoreFileName("--profile", values, line.profile);
}

// TEXT=SYMBOL, split at the last "=": a symbol holds none, the project's text may.
std::string StoreReplacements(const Values& values, CommandLine& line) {
    for (const auto& value : values) {
        auto equals = value.rfind('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == value.size())
            return "option '--replace' needs TEXT=SYMBOL, not " + Quoted(value);
        line.replacements.push_back({value.substr(0, equals), value.substr(equals + 1)});
    }
    return {};
}

std::string StoreExcludes(const Values& values, CommandLine& line) {
    for (const auto& value : values) {
        if (value.empty()) return "option '--exclude' needs a pattern";
        line.excludes.push_back(value);
    }
    return {};
}

// Commands that name the component directory after the command word.
bool TakesComponent(Command command) { return command == Command::Status || command == Command::Update; }

// The commands are CLI11 subcommands, each with its own options; --catalogue, --help and
// --version belong to the program and reach it from every command. The program also holds
// a copy of each command's options, so that one may stand before the command word, and one
// given to another command is named as such (and loses to --help) rather than being just
// "not expected".
class Grammar {
public:
    Grammar() {
        program_.set_help_flag();  // the program prints its own help
        program_.require_subcommand(0, 1);
        program_.fallthrough();  // passed on to the commands
        addFlag(program_, Command::None, "--help", &CommandLine::help);
        addFlag(program_, Command::None, "--version", &CommandLine::version);
        addValue(program_, Command::None, "--catalogue", [](const Values& values, CommandLine& line) {
            return StoreFileName("--catalogue", values, line.catalogue);
        });

        CLI::App& list = addCommand(Command::List, "list");
        addFlag(list, Command::List, "--long", &CommandLine::longListing);

        CLI::App& generate = addCommand(Command::Generate, "generate");
        addValue(generate, Command::Generate, "--template",
                 [](const Values& values, CommandLine& line) { return StoreLast(values, line.templateChoice); });
        addValue(generate, Command::Generate, "--set", StoreAssignments);
        addValue(generate, Command::Generate, "--output",
                 [](const Values& values, CommandLine& line) { return StoreLast(values, line.output); });
        addValue(generate, Command::Generate, "--profile", StoreProfile);
        addFlag(generate, Command::Generate, "--dry-run", &CommandLine::dryRun);
        addValue(generate, Command::Generate, "--on-edit", [](const Values& values, CommandLine& line) {
            const std::string& value = values.back();
            if (value == "merge") line.onEdit = OnEdit::Merge;
            else if (value == "replace") line.onEdit = OnEdit::Replace;
            else return "option '--on-edit' needs 'merge' or 'replace', not " + Quoted(value);
            return std::string();
        });

        addCommand(Command::Check, "check");
        addCommand(Command::Status, "status");

        CLI::App& update = addCommand(Command::Update, "update");
        addValue(update, Command::Update, "--set", StoreAssignments);
        addValue(update, Command::Update, "--profile", StoreProfile);
        addFlag(update, Command::Update, "--dry-run", &CommandLine::dryRun);
        addFlag(update, Command::Update, "--diff", &CommandLine::diff);

        // "new" or "test" after "template" is read from its operands: the two share one
        // CLI11 subcommand, and each option says which of them takes it.
        CLI::App& templates = addCommand(Command::TemplateNew, "template", true);
        addValue(templates, Command::TemplateNew, "--from", [](const Values& values, CommandLine& line) {
            for (const auto& value : values)
                if (value.empty()) return std::string("option '--from' needs a directory");
            line.from = values.back();
            return std::string();
        });
        addValue(templates, Command::TemplateNew, "--replace", StoreReplacements);
        addValue(templates, Command::TemplateNew, "--exclude", StoreExcludes);
        addFlag(templates, Command::TemplateTest, "--keep", &CommandLine::keep);
    }

    ParsedCommandLine parse(const std::vector<std::string>& arguments) {
        ParsedCommandLine parsed;
        auto fail = [&](std::string error) {
            parsed.error = std::move(error);
            return parsed;
        };
        std::vector<std::string> tokens;
        if (auto error = readSyntax(arguments, tokens); !error.empty()) return fail(std::move(error));
        std::reverse(tokens.begin(), tokens.end());  // CLI11 takes them from the back
        try {
            program_.parse(tokens);
        } catch (const CLI::ExtrasError& error) {
            // After readSyntax only an operand before the command word can be left over.
            const Values left = program_.remaining();
            return fail(left.empty() ? error.what() : "unknown command " + Quoted(left.front()));
        } catch (const CLI::ParseError& error) {
            return fail(error.what());
        }

        const CommandRule* chosen = chosenCommand();
        CommandLine& line = parsed.line;
        bool subWordMissing = false;
        if (chosen && chosen->subWords) {
            const Values& operands = chosen->operands->results();
            subWordMissing = operands.empty();
            if (!subWordMissing) {
                if (operands[0] == "new") line.command = Command::TemplateNew;
                else if (operands[0] == "test") line.command = Command::TemplateTest;
                else return fail("unknown command " + Quoted("template " + operands[0]) + "; 'template' takes 'new' or 'test'");
                if (operands.size() > 2) return fail("unexpected argument " + Quoted(operands[2]));
                if (operands.size() == 2)
                    (line.command == Command::TemplateNew ? line.description : line.templateChoice) = operands[1];
            }
        } else if (chosen && chosen->operands->count() > 0) {
            // Only status and update take an operand: the component directory.
            const Values& operands = chosen->operands->results();
            const bool takes = TakesComponent(chosen->command);
            if (!takes || operands.size() > 1) return fail("unexpected argument " + Quoted(operands[takes ? 1 : 0]));
            line.component = operands.front();
        }
        if (!chosen) line.command = Command::None;
        else if (!chosen->subWords || subWordMissing) line.command = chosen->command;
        for (const auto& option : options_) {
            // An option that several commands take has one early copy: the chosen command's rule reads it.
            const bool early = option.early && (!chosen || option.command == line.command);
            Values values = early ? option.early->results() : Values();
            const Values& own = option.own->results();
            values.insert(values.end(), own.begin(), own.end());
            if (values.empty()) continue;
            if (auto error = option.store(values, line); !error.empty()) return fail(std::move(error));
        }

        if (line.help || line.version) return parsed;
        if (!chosen) return fail("no command given");
        if (subWordMissing) return fail("'template' needs 'new' or 'test'");
        const std::string commandName = Quoted(CommandName(line.command));
        for (const CLI::Option* given : program_.parse_order()) {
            bool commandOption = false;
            bool applies = false;
            for (const auto& option : options_) {
                if (option.early != given) continue;
                commandOption = true;
                applies |= option.command == line.command;
            }
            if (commandOption && !applies)
                return fail("option " + Quoted(given->get_name()) + " does not apply to " + commandName);
        }
        // The template command's own options belong to one of its two words.
        for (const CLI::Option* given : chosen->app->parse_order())
            for (const auto& option : options_)
                if (option.own == given && option.command != line.command)
                    return fail("option " + Quoted(given->get_name()) + " does not apply to " + commandName);
        if (line.command == Command::TemplateNew && line.catalogue)
            return fail("option '--catalogue' does not apply to 'template new', which adds to the user catalogue");
        if (line.command == Command::Generate && !line.templateChoice)
            return fail("'generate' needs --template INDEX or --template DESCRIPTION");
        if (TakesComponent(line.command) && !line.component)
            return fail(commandName + " needs the component directory");
        if (line.command == Command::TemplateNew && !line.description)
            return fail("'template new' needs the description of the new template");
        if (line.command == Command::TemplateNew && !line.from)
            return fail("'template new' needs --from DIR, the project to make it from");
        if (line.command == Command::TemplateTest && !line.templateChoice)
            return fail("'template test' needs the template: INDEX or DESCRIPTION");
        return parsed;
    }

private:
    struct CommandRule {
        Command command;
        CLI::App* app;
        CLI::Option* operands;  // whatever follows the command word that is no option: an error
        bool subWords;          // the first operand picks the command ("template new")
    };

    struct OptionRule {
        Command command;     // None for the program's own options
        CLI::Option* own;    // on its command, or on the program
        CLI::Option* early;  // the program's copy of a command's option
        Store store;
    };

    CLI::App& addCommand(Command command, const std::string& name, bool subWords = false) {
        CLI::App* app = program_.add_subcommand(name);
        // Taking any number keeps every word after the command word with the command, where
        // CLI11 would otherwise hand it back to the program as an unknown command.
        CLI::Option* operands = app->add_option("operand")
                                    ->expected(1, CLI::detail::expected_max_vector_size)
                                    ->allow_extra_args()
                                    ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        commands_.push_back({command, app, operands, subWords});
        return *app;
    }

    void addFlag(CLI::App& app, Command command, const std::string& name, bool CommandLine::*field) {
        Store store = [field](const Values&, CommandLine& line) {
            line.*field = true;
            return std::string();
        };
        CLI::Option* early = command == Command::None ? nullptr : earlyCopy(name, [&] { return program_.add_flag(name); });
        options_.push_back({command, app.add_flag(name), early, std::move(store)});
    }

    void addValue(CLI::App& app, Command command, const std::string& name, Store store) {
        // One value each time, and every one kept: the stores take the last or all of them.
        auto add = [&name](CLI::App& owner) {
            return owner.add_option(name)
                ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                ->allow_extra_args(false);
        };
        CLI::Option* early = command == Command::None ? nullptr : earlyCopy(name, [&] { return add(program_); });
        options_.push_back({command, add(app), early, std::move(store)});
    }

    // The program's one copy of an option that one or more commands take.
    template <typename Add>
    CLI::Option* earlyCopy(const std::string& name, Add add) {
        for (const auto& option : options_)
            if (option.early && option.early->get_name() == name) return option.early;
        return add();
    }

    bool isCommand(std::string_view word) const {
        return std::any_of(commands_.begin(), commands_.end(),
                           [word](const CommandRule& command) { return command.app->get_name() == word; });
    }

    const CommandRule* chosenCommand() const {
        for (const auto& command : commands_)
            if (command.app->parsed()) return &command;
        return nullptr;
    }

    // Reads the line as getopt_long does where CLI11 differs: "--name=" gives the empty value
    // (CLI11 takes the next argument), a flag takes no "=value" at all (CLI11 lets
    // "--long=false" through), and after "--" only the command word may follow (CLI11 reads
    // options again after a command word there). The program knows every option, so an
    // unknown one is reported here. The tokens give each value as the argument after its
    // option, which CLI11 then takes whatever it looks like.
    std::string readSyntax(const std::vector<std::string>& arguments, std::vector<std::string>& tokens) const {
        bool operandSeen = false;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string& argument = arguments[i];
            if (argument == "--") {
                for (++i; i < arguments.size(); ++i) {
                    if (operandSeen) return "unexpected argument " + Quoted(arguments[i]);
                    if (!isCommand(arguments[i])) return "unknown command " + Quoted(arguments[i]);
                    tokens.push_back(arguments[i]);
                    operandSeen = true;
                }
                break;
            }
            if (argument.size() < 2 || argument.front() != '-') {
                tokens.push_back(argument);
                operandSeen = true;
                continue;
            }
            auto equals = argument.find('=');
            std::string name = argument.substr(0, equals);
            const CLI::Option* option =
                name.starts_with("--") && name.size() > 2 ? program_.get_option_no_throw(name) : nullptr;
            if (!option) return "unrecognized option " + Quoted(name.starts_with("--") ? name : argument);
            bool takesValue = option->get_items_expected_max() > 0;
            if (!takesValue && equals != std::string::npos) return "option " + Quoted(name) + " takes no value";
            if (takesValue && equals == std::string::npos && i + 1 == arguments.size())
                return "option " + Quoted(name) + " needs a value";
            tokens.push_back(name);
            if (equals != std::string::npos)
                tokens.push_back(argument.substr(equals + 1));
            else if (takesValue)
                tokens.push_back(arguments[++i]);
        }
        return {};
    }

    CLI::App program_{"", ProgramName};
    std::vector<CommandRule> commands_;
    std::vector<OptionRule> options_;
};

}  // namespace

std::optional<SymbolAssignment> ParseAssignment(const std::string& text) {
    auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0) return std::nullopt;
    return SymbolAssignment{text.substr(0, equals), text.substr(equals + 1)};
}

std::string CommandName(Command command) {
    switch (command) {
        case Command::None: break;
        case Command::List: return "list";
        case Command::Generate: return "generate";
        case Command::Check: return "check";
        case Command::Status: return "status";
        case Command::Update: return "update";
        case Command::TemplateNew: return "template new";
        case Command::TemplateTest: return "template test";
    }
    return {};
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    Grammar grammar;
    return grammar.parse(arguments);
}

}  // namespace cli
