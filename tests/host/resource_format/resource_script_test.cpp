/*
 * Checks ParseResourceScript. It reads a line-based resource script into a ResourceModule of
 * string tables, dialogs with their controls, nested menus and help tables, or it refuses the
 * script with DamagedScript and a "line N: message" detail. One script using every kind of
 * resource is parsed, and its values are looked up by id. A table of damaged scripts pins down the
 * line and wording of each refusal. Two more tests bound submenu nesting at sixteen levels and
 * check how control bytes in a refused word are shown.
 */
#include "host/resource_format/resource_script.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Reports a refused script as a test failure but still returns an empty module, so the lookups
// that follow fail one by one.
host::ResourceModule Parse(std::string_view script) {
    auto module = host::ParseResourceScript(script);
    EXPECT_TRUE(module) << module.detail();
    return module.value_or(host::ResourceModule{});
}

// "line N: message", as a refused script's text reads.
std::string Refusal(int line, std::string_view message) {
    return "line " + std::to_string(line) + ": " + std::string(message);
}

TEST(ResourceScriptTest, ReadsEveryKindOfResource) {
    auto module = Parse(R"(# comment
STRINGTABLE
  7 "Tab\there, quote \" and backslash \\ and \x41"
  8 ""
END
DIALOG 900 "Product Information" 0 0 280 132 titlebar sysmenu dlgborder visible
  CONTROL -1 STATIC "Beta 1" 10 106 260 8 center vcenter   # trailing comment
  CONTROL 1 PUSHBUTTON "Close" 120 4 40 14 tabstop
END
MENU 50
  SUBMENU 59 "~Help"
    ITEM 60 "Help ~Index..."
    SEPARATOR disabled
    ITEM 63 "~Product info..." style=0 attribute=1
  END
  ITEM 64 "Move\tShift+Up" checked
END
HELPTABLE 10000
  WINDOW 100 10001 10100
END
HELPSUBTABLE 10001
  55 10201
  401 10301
END
)");
    // \x41 is read as a hex escape and comes out as A.
    EXPECT_EQ(module.string(7), "Tab\there, quote \" and backslash \\ and A");
    EXPECT_EQ(module.string(8), "");
    // An id the table never names gives nullopt, which is not the same as the empty string stored
    // for id 8.
    EXPECT_EQ(module.string(9), std::nullopt);

    const auto* dialog = module.dialog(900);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Product Information");
    EXPECT_EQ(dialog->cx, 280);
    EXPECT_EQ(dialog->cy, 132);
    EXPECT_TRUE(dialog->hasFlag("sysmenu"));
    EXPECT_FALSE(dialog->hasFlag("minbutton"));
    ASSERT_EQ(dialog->controls.size(), 2u);
    EXPECT_EQ(dialog->controls[0].id, -1);
    EXPECT_EQ(dialog->controls[0].kind, "STATIC");
    EXPECT_EQ(dialog->controls[0].flags, (std::vector<std::string>{"center", "vcenter"}));
    ASSERT_NE(dialog->control(1), nullptr);
    EXPECT_EQ(dialog->control(1)->y, 4);

    const auto* menu = module.menu(50);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 2u);
    const auto& help = menu->items[0];
    EXPECT_EQ(help.kind, host::MenuItem::Kind::Submenu);
    ASSERT_EQ(help.items.size(), 3u);
    EXPECT_EQ(help.items[1].kind, host::MenuItem::Kind::Separator);
    // The disabled word on a SEPARATOR line becomes MenuAttributeDisabled, while style= and
    // attribute= set their numbers directly.
    EXPECT_EQ(help.items[1].attribute, host::MenuAttributeDisabled);
    EXPECT_EQ(help.items[2].style, 0u);
    EXPECT_EQ(help.items[2].attribute, 1u);
    EXPECT_EQ(menu->items[1].text, "Move\tShift+Up");
    EXPECT_EQ(menu->items[1].attribute, host::MenuAttributeChecked);

    ASSERT_NE(module.helpTable(10000), nullptr);
    EXPECT_EQ(module.helpTable(10000)->rows[0].extendedPanel, 10100);
    ASSERT_NE(module.helpSubtable(10001), nullptr);
    EXPECT_EQ(module.helpSubtable(10001)->entries[1], std::make_pair(401, 10301));

    EXPECT_EQ(module.enumerate().size(), 6u);
}

struct DamagedCase {
    const char* name;
    const char* script;
    int line;
    const char* message;
};

class ResourceScriptTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(ResourceScriptTest, DamagedScriptsAreRefusedWithTheirLine) {
    const DamagedCase& c = GetParam();
    auto module = host::ParseResourceScript(c.script);
    EXPECT_FALSE(module) << c.script;
    EXPECT_EQ(module.error(), host::ResourceError::DamagedScript) << c.script;
    EXPECT_EQ(module.detail(), Refusal(c.line, c.message)) << c.script;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ResourceScriptTest,
    ::testing::Values(
        DamagedCase{"a string table without END", "STRINGTABLE\n  1 \"one\"\n", 2, "STRINGTABLE has no END"},
        DamagedCase{"text without its closing quote", "STRINGTABLE\n  1 \"unclosed\nEND\n", 2, "text without its closing quote"},
        DamagedCase{"a string defined twice", "STRINGTABLE\n  1 \"a\"\n  1 \"b\"\nEND\n", 3, "string 1 is defined twice"},
        DamagedCase{"a string id that is not a number", "STRINGTABLE\n  x \"a\"\nEND\n", 2, "string id must be a number"},
        DamagedCase{"a string id out of range", "STRINGTABLE\n  70000 \"a\"\nEND\n", 2, "string id is out of range"},
        DamagedCase{"an unknown resource", "ACCELTABLE 1\nEND\n", 1, "unknown resource \"ACCELTABLE\""},
        DamagedCase{"a dialog without its height", "DIALOG 1 \"t\" 0 0 10\nEND\n", 1, "missing height"},
        DamagedCase{"a dialog item that is not a control", "DIALOG 1 \"t\" 0 0 10 10\n  ITEM 1 \"x\"\nEND\n", 2, "a dialog holds CONTROL lines only"},
        DamagedCase{"a style that is not a number", "MENU 1\n  ITEM 2 \"x\" style=abc\nEND\n", 2, "style needs a number"},
        DamagedCase{"an unknown escape", "STRINGTABLE\n  1 \"bad \\q\"\nEND\n", 2, "unknown escape \\q"}),
    testing_support::ByRowName());

// Submenus nest by recursion: a damaged script of endless SUBMENU lines must be refused,
// not run the parser out of stack.
TEST(ResourceScriptTest, SubmenusNestSixteenDeepAndNoDeeper) {
    // Builds MENU 1, then depth SUBMENU lines with ids counting up from 2, then depth + 1 END
    // lines; nested(16) chains ids 2 to 17.
    auto nested = [](int depth) {
        std::string script = "MENU 1\n";
        for (int i = 0; i < depth; ++i) script += "SUBMENU " + std::to_string(i + 2) + " \"s\"\n";
        for (int i = 0; i <= depth; ++i) script += "END\n";
        return script;
    };
    auto module = host::ParseResourceScript(nested(16));
    ASSERT_TRUE(module) << module.detail();
    const host::MenuItem* innermost = &module->menu(1)->items.at(0);
    // Fifteen more steps down from the first submenu reach the sixteenth, whose id is 17.
    for (int level = 1; level < 16; ++level) innermost = &innermost->items.at(0);
    EXPECT_EQ(innermost->id, 17);

    for (int depth : {17, 100000}) {
        auto refused = host::ParseResourceScript(nested(depth));
        EXPECT_FALSE(refused) << depth;
        EXPECT_EQ(refused.detail(), Refusal(18, "submenus nest more than 16 deep")) << depth;
    }
}

TEST(ResourceScriptTest, ControlBytesInARefusedWordAreShownEscaped) {
    using namespace std::string_literals;
    // The word holds a NUL, 0x1f, 0x7f and a two-byte UTF-8 character before =1z; the s suffix
    // keeps the NUL inside the string.
    const std::string script = "MENU 1\n  ITEM 2 \"x\" \0\x1f\x7f\xc3\xa9=1z\nEND\n"s;
    auto module = host::ParseResourceScript(script);
    EXPECT_FALSE(module);
    // Control bytes are shown as \xNN text, UTF-8 bytes pass unchanged, and the part before = is
    // what is named.
    EXPECT_EQ(module.detail(), Refusal(2, "\\x00\\x1f\\x7f\xc3\xa9 needs a number"));
}

}  // namespace
