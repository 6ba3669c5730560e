#include "engine/generate.h"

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
        table.addSymbol(&env, "accented", "caf\xc3\xa9 \xc3\x89t\xc3\xa9 \xff Z9_");
        table.addSymbol(&env, " spaced ", "Spaced");
        table.addSymbol(&env, "upper", "plain-upper");
        table.addSymbol(&env, "empty", "");
        table.addSymbol(&env, "line\nbreak", "joined");
    }
    host::Environment env;
    SymbolTable table;
};

struct ExpansionCase {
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

INSTANTIATE_TEST_SUITE_P(
    Cases, GenerateStringFromStringTest,
    ::testing::Values(
        ExpansionCase{"Hello %%partname%%!", "Hello MyPart!"},
        ExpansionCase{"%%filename%%.idl", "mypart.idl"},
        ExpansionCase{"no markers here", "no markers here"},
        ExpansionCase{"", ""},
        ExpansionCase{"%%upper(partname)%%", "MYPART"},
        ExpansionCase{"%%lower(partname)%%", "mypart"},
        ExpansionCase{"%%upper[partname]%%/%%lower<partname>%%", "MYPART/mypart"},
        ExpansionCase{"%%Upper(partname)%%", ""},
        ExpansionCase{"a %%nosuchsymbol%% b\n", "a  b\n"},
        ExpansionCase{"[%%%%]", "[]"},
        ExpansionCase{"%%category%%%%kind%%", "CatKind"},
        // Values go out as they are, never scanned again.
        ExpansionCase{"%%percent%%", "50%%off"},
        ExpansionCase{"%%marker%%", "%%partname%%"},
        ExpansionCase{"%%upper(accented)%%", "CAF\xc3\xa9 \xc3\x89T\xc3\xa9 \xff Z9_"},
        ExpansionCase{"%%lower(accented)%%", "caf\xc3\xa9 \xc3\x89t\xc3\xa9 \xff z9_"},
        ExpansionCase{"%% spaced %%|%%spaced%%", "Spaced|"},
        ExpansionCase{"%%upper%%", "plain-upper"},
        ExpansionCase{"%%upper(%%", ""},
        ExpansionCase{"<%%empty%%>", "<>"},
        // An opener without a closer: the rest is copied as written.
        ExpansionCase{"%%partname%% costs 100%% of it", "MyPart costs 100%% of it"},
        ExpansionCase{"tail %%", "tail %%"},
        // In a string a line end is an ordinary byte, even inside a marker.
        ExpansionCase{"x%%line\nbreak%%y", "xjoinedy"},
        ExpansionCase{"a\0%%kind%%\0b"s, "a\0Kind\0b"s}));

TEST(GenerateStringFromStringAliasTest, InputMayBeTheOutputItself) {
    ExpansionSymbols symbols;
    Generator generator;
    std::string text = "%%filename%%.idl and a long tail that does not fit a small buffer";
    EXPECT_EQ(generator.GenerateStringFromString(&symbols.env, text, text, symbols.table), GENERATE_OK);
    EXPECT_EQ(text, "mypart.idl and a long tail that does not fit a small buffer");
}

TEST(GenerateStringFromStringValueTest, ConversionLeavesTheStoredValueAlone) {
    ExpansionSymbols symbols;
    Generator generator;
    std::string output;
    generator.GenerateStringFromString(&symbols.env, "%%upper(partname)%%%%lower(partname)%%", output, symbols.table);
    EXPECT_EQ(output, "MYPARTmypart");
    EXPECT_STREQ(symbols.table.getValue(&symbols.env, "partname"), "MyPart");
}

}  // namespace
