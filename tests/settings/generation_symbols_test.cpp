/*
 * Checks that FillGenerationSymbols writes the tool's name and version, then the chosen template's
 * parent names, then the loaded settings into an empty symbol table, all in one fixed order. The
 * table is read back from its first symbol to its last and compared with the full expected list.
 */
#include "settings/generation_symbols.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(GenerationSymbolsTest, FillsTheToolTheTemplateAndTheSettingsInTheWindowedProgramsOrder) {
    host::Environment env;
    QuorvelTemplate chosen;
    chosen._set_parentName(&env, "BasePart");
    chosen._set_parentFilename(&env, "basepart");
    SymbolTable symbols;
    // Only Author and Compiler are stored, so every other setting takes its default.
    const ProfileReader profile = [](std::string_view key) -> std::optional<std::string> {
        if (key == "Author") return "Ada";
        if (key == "Compiler") return "kelvocc201";
        return std::nullopt;
    };
    FillGenerationSymbols({&env, &symbols}, chosen, LoadSettings(profile, "2031"));

    std::vector<std::pair<std::string, std::string>> stored;
    for (const char* name = symbols.getFirstSymbol(&env); name; name = symbols.getNextSymbol(&env))
        stored.emplace_back(name, symbols.getValue(&env, name));
    // runtimelib follows the stored compiler kelvocc201, and years is the text passed to
    // LoadSettings.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"toolname", "Quorvel"},        {"toolversion", "Beta 1"},          {"parentname", "BasePart"},
        {"parentfilename", "basepart"}, {"author", "Ada"},                  {"company", ""},
        {"runtimepath", "c:\\opendoc"}, {"toolkitpath", "c:\\toolkit"},     {"publicpath", "c:\\odparts\\public"},
        {"outputpath", "c:\\odparts"},  {"runtimelib", "KELVORTS.LIB"},     {"compiler", "kelvocc201"},
        {"years", "2031"},
    };
    EXPECT_EQ(stored, expected);
}

}  // namespace
