/*
 * Checks GenerateStringFromString against a fixed table of symbols chosen to probe the marker
 * language: names with spaces, a line feed or a modifier's own word, values holding percent signs,
 * a marker or non-ASCII bytes, and an empty value. Each parameterized row starts from an output
 * that already holds text, so a passing row shows the output is replaced. Two more tests cover an
 * input that is also the output, and conversions leaving the stored value alone.
 */
#include "engine/generate.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// The symbols every expansion case below is read against.
class ExpansionSymbols {
public:
    ExpansionSymbols() {
        table.addSymbol(&env, "partname", "MyPart");
        table.addSymbol(&env, "filename", "mypart");
        table.addSymbol(&env, "category", "Cat");
        table.addSymbol(&env, "kind", "Kind");
        table.addSymbol(&env, "percent", "50%%off");
        table.addSymbol(&env, "marker", "%%partname%%");
        // Mixes multi-byte and high bytes with ASCII letters, a digit and an underscore, so the
        // upper and lower rows show only ASCII letters change.
        table.addSymbol(&env, "accented", "caf\xc3\xa9 \xc3\x89t\xc3\xa9 \xff Z9_");
        table.addSymbol(&env, " spaced ", "Spaced");
        // A plain name that matches a modifier: without an enclosing pair after it, %%upper%% is
        // looked up as a name.
        table.addSymbol(&env, "upper", "plain-upper");
        table.addSymbol(&env, "empty", "");
        table.addSymbol(&env, "line\nbreak", "joined");
    }
    host::Environment env;
    SymbolTable table;
};

struct ExpansionCase {
    const char* name;
    std::string input;
    std::string expected;
};

class GenerateStringFromStringTest : public ::testing::TestWithParam<ExpansionCase> {
protected:
    ExpansionSymbols symbols;
    Generator generator;
};

TEST_P(GenerateStringFromStringTest, ExpandsByTheMarkerLanguage) {
    std::string output = "left over";
    EXPECT_EQ(generator.GenerateStringFromString(&symbols.env, GetParam().input, output, symbols.table), GENERATE_OK);
    EXPECT_EQ(output, GetParam().expected);
}

// %%Upper(partname)%% looks up the whole absent name and gives nothing; %%upper(%% converts an
// empty name; in costs 100%% of it the last opener has no closer, so the rest is copied.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenerateStringFromStringTest,
    ::testing::Values(
        ExpansionCase{"a marker between text", "Hello %%partname%%!", "Hello MyPart!"},
        ExpansionCase{"a marker before a suffix", "%%filename%%.idl", "mypart.idl"},
        ExpansionCase{"no markers", "no markers here", "no markers here"},
        ExpansionCase{"empty text", "", ""},
        ExpansionCase{"upper", "%%upper(partname)%%", "MYPART"},
        ExpansionCase{"lower", "%%lower(partname)%%", "mypart"},
        ExpansionCase{"modifiers with any enclosing bytes", "%%upper[partname]%%/%%lower<partname>%%", "MYPART/mypart"},
        ExpansionCase{"a capitalised modifier names no symbol", "%%Upper(partname)%%", ""},
        ExpansionCase{"an unknown symbol expands to nothing", "a %%nosuchsymbol%% b\n", "a  b\n"},
        ExpansionCase{"an empty marker expands to nothing", "[%%%%]", "[]"},
        ExpansionCase{"two markers back to back", "%%category%%%%kind%%", "CatKind"},
        // Values go out as they are, never scanned again.
        ExpansionCase{"a value holding percents is not scanned", "%%percent%%", "50%%off"},
        ExpansionCase{"a value holding a marker is not scanned", "%%marker%%", "%%partname%%"},
        ExpansionCase{"upper changes ASCII letters only", "%%upper(accented)%%", "CAF\xc3\xa9 \xc3\x89T\xc3\xa9 \xff Z9_"},
        ExpansionCase{"lower changes ASCII letters only", "%%lower(accented)%%", "caf\xc3\xa9 \xc3\x89t\xc3\xa9 \xff z9_"},
        ExpansionCase{"spaces belong to the name", "%% spaced %%|%%spaced%%", "Spaced|"},
        ExpansionCase{"a symbol named upper", "%%upper%%", "plain-upper"},
        ExpansionCase{"upper of an empty name", "%%upper(%%", ""},
        ExpansionCase{"an empty value", "<%%empty%%>", "<>"},
        // An opener without a closer: the rest is copied as written.
        ExpansionCase{"an opener without a closer", "%%partname%% costs 100%% of it", "MyPart costs 100%% of it"},
        ExpansionCase{"an opener at the end", "tail %%", "tail %%"},
        // In a string a line end is an ordinary byte, even inside a marker.
        ExpansionCase{"a line feed inside a marker", "x%%line\nbreak%%y", "xjoinedy"},
        ExpansionCase{"NUL bytes around a marker", "a\0%%kind%%\0b"s, "a\0Kind\0b"s}),
    testing_support::ByRowName());

TEST(GenerateStringFromStringAliasTest, InputMayBeTheOutputItself) {
    ExpansionSymbols symbols;
    Generator generator;
    std::string text = "%%filename%%.idl and a long tail that does not fit a small buffer";
    // The 6-byte value is shorter than the 12-byte marker it replaces, so the long tail shifts;
    // the expected text checks it comes out whole when input and output are one string.
    EXPECT_EQ(generator.GenerateStringFromString(&symbols.env, text, text, symbols.table), GENERATE_OK);
    EXPECT_EQ(text, "mypart.idl and a long tail that does not fit a small buffer");
}

TEST(GenerateStringFromStringValueTest, ConversionLeavesTheStoredValueAlone) {
    ExpansionSymbols symbols;
    Generator generator;
    std::string output;
    generator.GenerateStringFromString(&symbols.env, "%%upper(partname)%%%%lower(partname)%%", output, symbols.table);
    EXPECT_EQ(output, "MYPARTmypart");
    // upper runs first; had it changed the stored value, lower would still give mypart, so only
    // reading the table back shows the value untouched.
    EXPECT_STREQ(symbols.table.getValue(&symbols.env, "partname"), "MyPart");
}

}  // namespace
