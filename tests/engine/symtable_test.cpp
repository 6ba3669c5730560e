/*
 * Tests SymbolTable, an ordered name-to-value table driven through an environment pointer:
 * addition, replacement in place, removal, byte-for-byte lookup, and one shared iteration position
 * moved by getFirstSymbol and getNextSymbol. The fixture holds one table and one environment, and
 * Names reruns the iteration from the start to read the order. Further tests cover findExpansion,
 * which hands back a value already converted by a case modifier, checked against getValue's string
 * after AppendWithCase and with names that sit inside longer readable buffers. The last tests load
 * names that share a lookup key, and thousands of names, to check lookup and order at scale.
 */
#include "engine/symtable.h"
#include "engine/internal/symbol_lookup.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

class SymbolTableTest : public ::testing::Test {
protected:
    // Every name from a fresh iteration, in order.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        // getFirstSymbol restarts the shared position and each getNextSymbol advances it until
        // nullptr, so calling Names leaves the table's iteration position at the end.
        for (const char* name = table.getFirstSymbol(&env); name; name = table.getNextSymbol(&env))
            names.emplace_back(name);
        return names;
    }

    // Each test gets a fresh environment and an empty table, and every call passes &env.
    host::Environment env;
    SymbolTable table;
};

// On an empty table each query gives nullptr or zero, and getNextSymbol yields nothing both before
// and after a getFirstSymbol.
TEST_F(SymbolTableTest, EmptyTableHoldsNothing) {
    EXPECT_EQ(table.queryCount(&env), 0u);
    EXPECT_EQ(table.getValue(&env, "author"), nullptr);
    EXPECT_EQ(table.getValue(&env, ""), nullptr);
    EXPECT_EQ(table.getNextSymbol(&env), nullptr);
    EXPECT_EQ(table.getFirstSymbol(&env), nullptr);
    EXPECT_EQ(table.getNextSymbol(&env), nullptr);
}

// getNextSymbol before any getFirstSymbol gives nullptr even when entries exist, and does not
// disturb the getFirstSymbol that follows.
TEST_F(SymbolTableTest, NextBeforeFirstYieldsNothing) {
    table.addSymbol(&env, "a", "1");
    table.addSymbol(&env, "b", "2");
    EXPECT_EQ(table.getNextSymbol(&env), nullptr);
    EXPECT_STREQ(table.getFirstSymbol(&env), "a");
}

// Re-adding "author" changes its value but neither the count nor its place: order stays that of
// first addition.
TEST_F(SymbolTableTest, AddingAnExistingNameReplacesTheValueInPlace) {
    table.addSymbol(&env, "toolname", "Quorvel");
    table.addSymbol(&env, "author", "Ann");
    table.addSymbol(&env, "years", "1996");
    table.addSymbol(&env, "author", "Bob");
    EXPECT_EQ(table.queryCount(&env), 3u);
    EXPECT_STREQ(table.getValue(&env, "author"), "Bob");
    EXPECT_EQ(Names(), (std::vector<std::string>{"toolname", "author", "years"}));
}

// Names differing in case, by a trailing blank or by one middle byte are separate entries, and a
// prefix or an extension of a stored name is not found.
TEST_F(SymbolTableTest, NamesAreComparedByteForByte) {
    table.addSymbol(&env, "author", "lower");
    table.addSymbol(&env, "Author", "capital");
    table.addSymbol(&env, "author ", "blank");
    EXPECT_EQ(table.queryCount(&env), 3u);
    EXPECT_STREQ(table.getValue(&env, "author"), "lower");
    EXPECT_STREQ(table.getValue(&env, "Author"), "capital");
    EXPECT_STREQ(table.getValue(&env, "author "), "blank");
    EXPECT_EQ(table.getValue(&env, "autho"), nullptr);
    EXPECT_EQ(table.getValue(&env, "authors"), nullptr);
    // Same length, first and last byte: only the middle tells them apart.
    EXPECT_EQ(table.getValue(&env, "aXthor"), nullptr);
    table.addSymbol(&env, "aXthor", "middle");
    EXPECT_STREQ(table.getValue(&env, "author"), "lower");
    EXPECT_STREQ(table.getValue(&env, "aXthor"), "middle");
}

// The empty string is stored, found and removed like any other name; removing it leaves "x" as the
// single entry.
TEST_F(SymbolTableTest, EmptyNameIsAnOrdinaryName) {
    table.addSymbol(&env, "x", "1");
    EXPECT_EQ(table.getValue(&env, ""), nullptr);
    table.addSymbol(&env, "", "empty");
    EXPECT_STREQ(table.getValue(&env, ""), "empty");
    EXPECT_STREQ(table.getValue(&env, "x"), "1");
    table.removeSymbol(&env, "");
    EXPECT_EQ(table.getValue(&env, ""), nullptr);
    EXPECT_EQ(table.queryCount(&env), 1u);
}

// addSymbol takes a string_view with its length, so the NUL counts as part of the name and "a\0b"
// and "a" are separate entries.
TEST_F(SymbolTableTest, KeepsNamesAndValuesWithNulAndHighBytes) {
    using namespace std::string_literals;
    table.addSymbol(&env, "a\0b"s, "v1");
    table.addSymbol(&env, "a", "v2");
    table.addSymbol(&env, "caf\xc3\xa9", "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(table.queryCount(&env), 3u);
    EXPECT_STREQ(table.getValue(&env, "a\0b"s), "v1");
    EXPECT_STREQ(table.getValue(&env, "a"), "v2");
    EXPECT_STREQ(table.getValue(&env, "caf\xc3\xa9"), "\xc3\xa9t\xc3\xa9");
}

// An empty value must come back as a pointer to "", so that nullptr keeps meaning an absent name.
TEST_F(SymbolTableTest, EmptyValueIsAnEmptyStringNotNull) {
    table.addSymbol(&env, "company", "");
    const char* value = table.getValue(&env, "company");
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value, "");
}

// Changing the caller's strings after addSymbol leaves the stored name and value as they were.
TEST_F(SymbolTableTest, StoresItsOwnCopies) {
    std::string name = "partname";
    std::string value = "MyPart";
    table.addSymbol(&env, name, value);
    name[0] = 'X';
    value[0] = 'X';
    EXPECT_STREQ(table.getValue(&env, "partname"), "MyPart");
}

TEST_F(SymbolTableTest, TwentyFiveNamesStayInOrderOfAddition) {
    std::vector<std::string> expected;
    for (int i = 0; i < 25; ++i) {
        expected.push_back("symbol" + std::to_string(i));
        table.addSymbol(&env, expected.back(), "value" + std::to_string(i));
    }
    EXPECT_EQ(table.queryCount(&env), 25u);
    EXPECT_EQ(Names(), expected);
    for (int i = 0; i < 25; ++i)
        EXPECT_STREQ(table.getValue(&env, expected[i]), ("value" + std::to_string(i)).c_str());
}

// Pointers from getFirstSymbol and getValue must stay valid while a hundred more entries are added
// and one is removed.
TEST_F(SymbolTableTest, ReturnedStringsSurviveGrowthOfTheTable) {
    table.addSymbol(&env, "first", "value");
    const char* name = table.getFirstSymbol(&env);
    const char* value = table.getValue(&env, "first");
    for (int i = 0; i < 100; ++i) table.addSymbol(&env, "n" + std::to_string(i), "v");
    table.removeSymbol(&env, "n50");
    EXPECT_STREQ(name, "first");
    EXPECT_STREQ(value, "value");
}

TEST_F(SymbolTableTest, IterationOfThreeNamesEndsWithNullTwice) {
    table.addSymbol(&env, "a", "1");
    table.addSymbol(&env, "b", "2");
    table.addSymbol(&env, "c", "3");
    EXPECT_STREQ(table.getFirstSymbol(&env), "a");
    EXPECT_STREQ(table.getNextSymbol(&env), "b");
    EXPECT_STREQ(table.getNextSymbol(&env), "c");
    EXPECT_EQ(table.getNextSymbol(&env), nullptr);
    // Once past the end, further getNextSymbol calls keep returning nullptr.
    EXPECT_EQ(table.getNextSymbol(&env), nullptr);
    // Running out leaves the position at the end: a later addition comes next.
    table.addSymbol(&env, "d", "4");
    EXPECT_STREQ(table.getNextSymbol(&env), "d");
    // A new iteration starts over.
    EXPECT_STREQ(table.getFirstSymbol(&env), "a");
}

// The position stands after "a": "c", added later, still comes, and replacing "a"'s value neither
// moves it nor brings it back.
TEST_F(SymbolTableTest, ChangesDuringIterationNeitherSkipNorRepeat) {
    table.addSymbol(&env, "a", "1");
    table.addSymbol(&env, "b", "2");
    EXPECT_STREQ(table.getFirstSymbol(&env), "a");
    table.addSymbol(&env, "c", "3");
    table.addSymbol(&env, "a", "replaced");
    EXPECT_STREQ(table.getNextSymbol(&env), "b");
    EXPECT_STREQ(table.getNextSymbol(&env), "c");
    EXPECT_EQ(table.getNextSymbol(&env), nullptr);
}

// An iteration begun on an empty table gives nullptr yet keeps a position at the start, so the
// next getNextSymbol returns the first later addition.
TEST_F(SymbolTableTest, IterationStartedOnAnEmptyTableSeesLaterAdditions) {
    EXPECT_EQ(table.getFirstSymbol(&env), nullptr);
    table.addSymbol(&env, "a", "1");
    table.addSymbol(&env, "b", "2");
    EXPECT_STREQ(table.getNextSymbol(&env), "a");
    EXPECT_STREQ(table.getNextSymbol(&env), "b");
    EXPECT_EQ(table.getNextSymbol(&env), nullptr);
}

TEST_F(SymbolTableTest, RemovingTakesNameAndValueAndKeepsTheOthersInOrder) {
    for (const char* name : {"a", "b", "c", "d"}) table.addSymbol(&env, name, std::string("v") + name);
    table.removeSymbol(&env, "b");
    // Removing a name not in the table does nothing, so the count is 3 after removing only "b".
    table.removeSymbol(&env, "absent");
    EXPECT_EQ(table.queryCount(&env), 3u);
    EXPECT_EQ(table.getValue(&env, "b"), nullptr);
    EXPECT_STREQ(table.getValue(&env, "c"), "vc");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c", "d"}));
    // A removed name added again goes to the end with its new value.
    table.addSymbol(&env, "b", "again");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c", "d", "b"}));
    EXPECT_STREQ(table.getValue(&env, "b"), "again");
}

// Removal during an iteration, by where the removed entry stands relative to the entry
// returned last ("c" of a..e). The rest of the iteration must follow on from "c".
struct RemovalCase {
    const char* name;
    const char* removed;
    // rest lists what getNextSymbol returns after the removal, up to nullptr.
    std::vector<std::string> rest;
};

// Joins the fixture with a parameter, so each row gets a fresh table and environment.
class RemovalDuringIterationTest : public SymbolTableTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalDuringIterationTest, ContinuesAfterTheEntryReturnedLast) {
    for (const char* name : {"a", "b", "c", "d", "e"}) table.addSymbol(&env, name, "v");
    EXPECT_STREQ(table.getFirstSymbol(&env), "a");
    EXPECT_STREQ(table.getNextSymbol(&env), "b");
    EXPECT_STREQ(table.getNextSymbol(&env), "c");
    table.removeSymbol(&env, GetParam().removed);
    std::vector<std::string> rest;
    while (const char* name = table.getNextSymbol(&env)) rest.emplace_back(name);
    EXPECT_EQ(rest, GetParam().rest);
}

// Removing "c", the entry last returned, still continues at "d", and removing "e" leaves only "d".
INSTANTIATE_TEST_SUITE_P(Cases, RemovalDuringIterationTest,
                         ::testing::Values(RemovalCase{"before the current entry", "a", {"d", "e"}},
                                           RemovalCase{"the current entry itself", "c", {"d", "e"}},
                                           RemovalCase{"the next entry", "d", {"e"}},
                                           RemovalCase{"the last entry", "e", {"d"}},
                                           RemovalCase{"a name not in the table", "zz", {"d", "e"}}),
                         testing_support::ByRowName());      // not in the table

// Removing the only entry returned so far leaves the position at the end, so a new addition is
// returned next rather than skipped.
TEST_F(SymbolTableTest, RemovingTheOnlyEntryReturnedSoFarThenAddingContinues) {
    table.addSymbol(&env, "a", "1");
    EXPECT_STREQ(table.getFirstSymbol(&env), "a");
    table.removeSymbol(&env, "a");
    EXPECT_EQ(table.getNextSymbol(&env), nullptr);
    table.addSymbol(&env, "b", "2");
    EXPECT_STREQ(table.getNextSymbol(&env), "b");
    EXPECT_EQ(table.getNextSymbol(&env), nullptr);
}

// setValue adds a new name or replaces an existing one's value without moving it.
TEST_F(SymbolTableTest, SetValueBehavesLikeAddSymbol) {
    table.setValue(&env, "a", "1");
    table.setValue(&env, "b", "2");
    table.setValue(&env, "a", "3");
    EXPECT_EQ(table.queryCount(&env), 2u);
    EXPECT_STREQ(table.getValue(&env, "a"), "3");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
}

// Stores every value in upper case, to show that setValue goes through addSymbol's dispatch.
class ShoutingTable : public SymbolTable {
public:
    // Counts each call that reaches this override and upper-cases ASCII letters before handing the
    // value to the base addSymbol.
    void addSymbol(host::Environment* env, std::string_view name, std::string_view value) override {
        ++addCalls;
        std::string shouted(value);
        for (char& c : shouted)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        SymbolTable::addSymbol(env, name, shouted);
    }
    int addCalls = 0;
};

// setValue is called through a base reference, so only dispatch to the override can make addCalls
// 1 and the stored value "MYPART".
TEST(SymbolTableDispatchTest, SetValueReachesAnOverridingAddSymbol) {
    host::Environment env;
    ShoutingTable table;
    SymbolTable& base = table;
    base.setValue(&env, "partname", "MyPart");
    EXPECT_EQ(table.addCalls, 1);
    EXPECT_STREQ(base.getValue(&env, "partname"), "MYPART");
}

// A name as an expander meets it: inside a text, with bytes after it that may be read.
// Those bytes continue the name into other names of the table, to tempt a comparison
// that reads too far.
struct ReadAheadName {
    // bytes holds the name followed by 64 'x' bytes while size keeps the name's own length, so
    // view covers only the name and the memory after it stays readable.
    explicit ReadAheadName(std::string_view name) : size(name.size()), bytes(std::string(name) + std::string(64, 'x')) {}
    std::string_view view() const { return std::string_view(bytes.data(), size); }
    std::size_t size;
    std::string bytes;
};

// Builds the expected expansion by applying AppendWithCase to an empty string.
std::string Converted(std::string_view value, marker::CaseModifier modifier) {
    std::string out;
    marker::AppendWithCase(out, value, modifier);
    return out;
}

TEST_F(SymbolTableTest, ExpansionsAreWhatGetValueGivesConverted) {
    using namespace std::string_literals;
    // The names cover one byte, the empty name, two 32-byte names differing in one byte near the
    // end, a NUL in a name and in a value, a line feed, an empty value and UTF-8 bytes.
    const std::vector<std::pair<std::string, std::string>> symbols = {
        {"partname", "MyPart"},
        {"x", "Short"},
        {"", "Empty name"},
        {"a name longer than sixteen bytes", "Long Name"},
        {"a name longer than sixteen byXes", "Same Key"},
        {"nul\0name"s, "Nul Name"},
        {"nulvalue", "before\0after"s},
        {"lines", "one\ntwo"},
        {"empty", ""},
        {"high\xc3\xa9", "\xc3\x89t\xc3\xa9 \xc3\x89"},
    };
    for (const auto& [name, value] : symbols) table.addSymbol(&env, name, value);
    for (const auto& [name, value] : symbols) {
        // shown is built from getValue's C string, so a value holding a NUL ends there: for
        // "nulvalue" the expected expansion is just "before".
        const std::string shown = table.getValue(&env, name);
        for (auto modifier : {marker::CaseModifier::None, marker::CaseModifier::Upper, marker::CaseModifier::Lower}) {
            // Each lookup runs once with no readable bytes after the name and once with
            // NameReadAhead, relying on the padding that ReadAheadName adds.
            for (std::size_t readableAfter : {std::size_t{0}, SymbolTable::NameReadAhead}) {
                ReadAheadName query(name);
                const SymbolTable::Expansion* found = table.findExpansion(query.view(), modifier, readableAfter);
                ASSERT_NE(found, nullptr) << name;
                EXPECT_EQ(found->text, Converted(shown, modifier)) << name;
                // The byte ReadableAfterExpansion - 1 past the expansion's end must be NUL.
                EXPECT_EQ(found->text.data()[found->text.size() + SymbolTable::ReadableAfterExpansion - 1], '\0');
            }
        }
    }
    // Absent names include a prefix, a changed last byte, a near-twin of a long name, "nul", a
    // prefix of "nul\0name", and "X", which differs from "x" only in case; the second lookup
    // passes no readable-after count.
    for (std::string_view absent : {"partnam", "partnamf", "a name longer than sixteen byZes", "nul", "X"}) {
        ReadAheadName query(absent);
        EXPECT_EQ(table.findExpansion(query.view(), marker::CaseModifier::None, SymbolTable::NameReadAhead), nullptr)
            << absent;
        EXPECT_EQ(table.findExpansion(absent, marker::CaseModifier::Upper), nullptr) << absent;
    }
}

// Replacing a value updates the expansion; the view taken before 200 additions and one removal
// still reads the new upper-cased value, and removing the name makes findExpansion return nullptr.
TEST_F(SymbolTableTest, ExpansionFollowsANewValueAndOutlivesGrowth) {
    table.addSymbol(&env, "partname", "Old");
    table.addSymbol(&env, "partname", "New\nLine");
    const SymbolTable::Expansion* found = table.findExpansion("partname", marker::CaseModifier::Upper);
    ASSERT_NE(found, nullptr);
    std::string_view text = found->text;
    for (int i = 0; i < 200; ++i) table.addSymbol(&env, "grow" + std::to_string(i), "v");
    table.removeSymbol(&env, "grow7");
    EXPECT_EQ(text, "NEW\nLINE");
    EXPECT_EQ(table.findExpansion("partname", marker::CaseModifier::Upper)->text, "NEW\nLINE");
    table.removeSymbol(&env, "partname");
    EXPECT_EQ(table.findExpansion("partname", marker::CaseModifier::None), nullptr);
}

// Names of the same length, first and last byte share a key, so no hash tells them
// apart: lookups must still find each one, before and after removals.
TEST_F(SymbolTableTest, NamesSharingAKeyAreAllFound) {
    std::vector<std::string> names;
    // Middles from '0' to 'z' give 75 three-byte names, all starting with 'a' and ending with 'z';
    // the 40 names "k1000k" to "k1039k" share length 6 and their first and last bytes too.
    for (char middle = '0'; middle <= 'z'; ++middle) names.push_back(std::string("a") + middle + "z");
    for (int i = 0; i < 40; ++i) names.push_back("k" + std::to_string(1000 + i) + "k");
    for (std::size_t i = 0; i < names.size(); ++i) table.addSymbol(&env, names[i], "v" + std::to_string(i));
    auto expectAll = [&](const std::vector<std::string>& present) {
        for (const std::string& name : present) {
            // A name's expected value is "v" followed by its index in names.
            std::size_t index = static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
            const std::string expected = "v" + std::to_string(index);
            ASSERT_STREQ(table.getValue(&env, name), expected.c_str()) << name;
            ReadAheadName query(name);
            const SymbolTable::Expansion* found =
                table.findExpansion(query.view(), marker::CaseModifier::None, SymbolTable::NameReadAhead);
            ASSERT_NE(found, nullptr) << name;
            ASSERT_EQ(found->text, expected) << name;
        }
    };
    expectAll(names);
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Every third entry, starting from index 1, is removed; the kept names must still be found
        // and keep their order.
        if (i % 3 == 1) {
            table.removeSymbol(&env, names[i]);
            EXPECT_EQ(table.getValue(&env, names[i]), nullptr) << names[i];
        } else {
            kept.push_back(names[i]);
        }
    }
    expectAll(kept);
    EXPECT_EQ(Names(), kept);
}

TEST_F(SymbolTableTest, ThousandsOfNamesKeepTheirOrderAndValues) {
    std::vector<std::string> names;
    for (int i = 0; i < 3000; ++i) {
        // i * 7919 % 3000 visits every number below 3000 once, since 7919 shares no factor with
        // 3000, so 3000 distinct names are added in a scrambled order that the iteration must
        // reproduce.
        names.push_back("name" + std::to_string(i * 7919 % 3000));
        table.addSymbol(&env, names.back(), names.back() + "=");
    }
    EXPECT_EQ(table.queryCount(&env), 3000u);
    EXPECT_EQ(Names(), names);
    for (const std::string& name : names) ASSERT_STREQ(table.getValue(&env, name), (name + "=").c_str());
    // "name3000" is never produced, because the remainder is always below 3000.
    EXPECT_EQ(table.getValue(&env, "name3000"), nullptr);
}

}  // namespace
