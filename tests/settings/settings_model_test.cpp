/*
 * Tests the settings model. Settings are read through a profile reader with defaults, cut to their
 * room, stored as symbols in a fixed order, and read back as the profile keys to save. Controls
 * are looked up in the settings, part field and part category tables. A profile is faked by a map,
 * and a symbol table is read back as name-value pairs in its own order.
 */
#include "settings/settings_model.h"

#include "pages/part_categories.h"
#include "pages/part_fields.h"

#include <gtest/gtest.h>

#include "support/row_name.h"
#include "support/scoped_locale.h"

#include <map>
#include <tuple>

namespace {

// The map is captured by copy, so the reader stays usable after the argument is gone; a key not in
// the map reads as not stored.
ProfileReader FromMap(std::map<std::string, std::string> entries) {
    return [entries](std::string_view key) -> std::optional<std::string> {
        auto it = entries.find(std::string(key));
        if (it == entries.end()) return std::nullopt;
        return it->second;
    };
}

// Walks the table from getFirstSymbol until getNextSymbol returns null, pairing each name with its
// value.
std::vector<std::pair<std::string, std::string>> Symbols(SymbolTable& table) {
    host::Environment env;
    std::vector<std::pair<std::string, std::string>> all;
    for (const char* name = table.getFirstSymbol(&env); name; name = table.getNextSymbol(&env))
        all.emplace_back(name, table.getValue(&env, name));
    return all;
}

struct CompilerCase {
    const char* name;
    const char* stored;
    const char* library;
};

class CompilerRuleTest : public ::testing::TestWithParam<CompilerCase> {};

// Only the exact text kelvocc201 picks KELVORTS.LIB; any other stored text, including a change of
// case, a trailing blank or nothing at all, falls back to TAMSRT30.LIB.
TEST_P(CompilerRuleTest, CompilerRuleComparesExactly) {
    const CompilerCase& c = GetParam();
    EXPECT_STREQ(CompilerChoiceFor(c.stored).runtimeLibrary, c.library) << c.stored;
}

INSTANTIATE_TEST_SUITE_P(Compilers, CompilerRuleTest,
                         ::testing::Values(CompilerCase{"kelvocc201", "kelvocc201", "KELVORTS.LIB"},
                                           CompilerCase{"tamsincc300", "tamsincc300", "TAMSRT30.LIB"},
                                           CompilerCase{"capitals name another compiler", "KELVOCC201", "TAMSRT30.LIB"},
                                           CompilerCase{"a trailing blank", "kelvocc201 ", "TAMSRT30.LIB"},
                                           CompilerCase{"nothing stored", "", "TAMSRT30.LIB"},
                                           CompilerCase{"an unknown compiler", "something", "TAMSRT30.LIB"}),
                         testing_support::ByRowName());

// An empty profile leaves author and company empty, the paths at their defaults and the compiler
// at tamsincc300, whose library is TAMSRT30.LIB.
TEST(SettingsModelTest, FirstStartUsesEveryDefault) {
    host::Environment env;
    SymbolTable symbols;
    StoreLoadedSettings({&env, &symbols}, LoadSettings(FromMap({}), "2026"));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"author", ""},
        {"company", ""},
        {"runtimepath", "c:\\opendoc"},
        {"toolkitpath", "c:\\toolkit"},
        {"publicpath", "c:\\odparts\\public"},
        {"outputpath", "c:\\odparts"},
        {"runtimelib", "TAMSRT30.LIB"},
        {"compiler", "tamsincc300"},
        {"years", "2026"},
    };
    EXPECT_EQ(Symbols(symbols), expected);
}

TEST(SettingsModelTest, StoredValuesWinAndAnEmptyOneIsNotTheDefault) {
    auto settings = LoadSettings(
        FromMap({{"Author", "J\xC3\xBCrgen \xC3\x9Cnal"}, {"Directory", ""}, {"Compiler", "KELVOCC201"}}), "1996");
    EXPECT_EQ(settings.texts[0].second, "J\xC3\xBCrgen \xC3\x9Cnal");
    // texts follows the symbol order author, company, runtimepath, toolkitpath, publicpath,
    // outputpath, so texts[5] is the output path, which the profile stores under Directory; its
    // stored empty text is kept rather than replaced by the default.
    EXPECT_EQ(settings.texts[5].second, "");
    EXPECT_EQ(settings.compiler, "KELVOCC201") << "the stored text is kept";
    // The unmatched compiler text selects the choice at control 505, the one whose library is
    // TAMSRT30.LIB.
    EXPECT_EQ(settings.choice->controlId, 505);
}

TEST(SettingsModelTest, LongValuesAreCutToTheirRoom) {
    auto settings = LoadSettings(FromMap({{"Author", std::string(41, 'a')}, {"Directory", std::string(260, 'd')},
                                          {"Company", std::string(39, 'c') + "\xC3\xA4\xC3\xB6"}}),
                                 "2026");
    EXPECT_EQ(settings.texts[0].second, std::string(40, 'a'));
    // The company text is 39 single bytes followed by two two-byte sequences; the kept value ends
    // with the first sequence whole and drops the second.
    EXPECT_EQ(settings.texts[1].second, std::string(39, 'c') + "\xC3\xA4") << "a character is never split";
    // A path keeps 259 characters of the 260 given, which matches the room checked by the field
    // test below.
    EXPECT_EQ(settings.texts[5].second, std::string(259, 'd'));
}

TEST(SettingsModelTest, YearComesFromTheDateText) {
    // The text has the layout of the C library's asctime, with the year as the four characters
    // before the newline; a text too short for that layout gives an empty year.
    EXPECT_EQ(YearFromDateText("Wed Jun 12 10:11:12 1996\n"), "1996");
    EXPECT_EQ(YearFromDateText("short"), "");
}

TEST(SettingsModelTest, CurrentYearIsTheClocksInEveryLocale) {
    // The year must not depend on the locale in effect, so it is checked under C and under two
    // non-English locales.
    for (const char* locale : {"C", testing_support::NonEnglishLocales[0], testing_support::NonEnglishLocales[1]}) {
        testing_support::ScopedLocale scoped(locale);
        ASSERT_TRUE(scoped.active()) << locale;
        EXPECT_EQ(CurrentYear(), testing_support::YearFromClock()) << locale;
    }
}

TEST(SettingsModelTest, SavedKeysInOrderWithCurrentValues) {
    host::Environment env;
    SymbolTable symbols;
    StoreLoadedSettings({&env, &symbols}, LoadSettings(FromMap({}), "2026"));
    symbols.addSymbol(&env, "author", "Ann");
    // addSymbol on an existing name replaces its value, and an output path set to empty is saved
    // as an empty Directory rather than its default; years and runtimelib are not among the saved
    // keys.
    symbols.addSymbol(&env, "outputpath", "");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Author", "Ann"},          {"Company", ""},           {"Directory", ""},
        {"RuntimeDir", "c:\\opendoc"}, {"ToolkitDir", "c:\\toolkit"}, {"PublicDir", "c:\\odparts\\public"},
        {"Compiler", "tamsincc300"},
    };
    EXPECT_EQ(SettingsToSave({&env, &symbols}), expected);
}

// Rows are named after the symbol the field holds.
struct FieldCase {
    const char* name;
    int control;
};

class SettingsFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(SettingsFieldTest, FieldsAreFoundByControl) {
    const auto& [symbol, control] = GetParam();
    const SettingsKey* key = FindTextFieldByControl(control);
    ASSERT_NE(key, nullptr) << control;
    EXPECT_STREQ(key->symbol, symbol);
    // A path field takes 260 characters, of which 259 are kept.
    EXPECT_EQ(key->fieldLimit, key->room == 259 ? 260 : static_cast<int>(key->room)) << control;
}

INSTANTIATE_TEST_SUITE_P(Fields, SettingsFieldTest,
                         ::testing::Values(FieldCase{"author", 501}, FieldCase{"company", 502}, FieldCase{"years", 503},
                                           FieldCase{"runtimepath", 506}, FieldCase{"toolkitpath", 507},
                                           FieldCase{"publicpath", 508}, FieldCase{"outputpath", 509}),
                         testing_support::ByRowName());

TEST(SettingsModelTest, OtherControlsAreNoFieldsAndButtonsAreFoundByControl) {
    // 504 and 505 are the compiler buttons, 406 is a part field, and 500 and 0 appear in neither
    // table, so none of them is a settings text field.
    for (int other : {504, 505, 406, 500, 0}) EXPECT_EQ(FindTextFieldByControl(other), nullptr) << other;

    EXPECT_STREQ(FindCompilerChoiceByControl(504)->compiler, "kelvocc201");
    EXPECT_STREQ(FindCompilerChoiceByControl(505)->runtimeLibrary, "TAMSRT30.LIB");
    EXPECT_EQ(FindCompilerChoiceByControl(503), nullptr);
}

TEST(PartCategoriesTest, TwentyEightInTableOrder) {
    ASSERT_EQ(std::size(PartCategories), 28u);
    EXPECT_STREQ(PartCategories[0], "plain text");
    EXPECT_STREQ(PartCategories[8], "Calendar");
    EXPECT_STREQ(PartCategories[21], "Database");
    EXPECT_STREQ(PartCategories[27], "Math & Statistics");
}

TEST(PartFieldsTest, FiveFieldsWithTheirSymbolsAndLimits) {
    const std::tuple<int, const char*, int> expected[] = {
        {401, "partname", 40}, {402, "filename", 8}, {403, "category", 40}, {404, "kind", 40}, {406, "displayname", 40}};
    ASSERT_EQ(std::size(PartFields), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& [control, symbol, limit] = expected[i];
        SCOPED_TRACE(symbol);
        EXPECT_EQ(PartFields[i].controlId, control);
        EXPECT_STREQ(PartFields[i].symbol, symbol);
        EXPECT_EQ(PartFields[i].limit, limit);
        EXPECT_EQ(FindPartField(control), &PartFields[i]);
    }
    EXPECT_EQ(FindPartField(405), nullptr) << "the display name's label";
}

}  // namespace
