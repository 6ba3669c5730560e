/*
 * Checks the resource module built into the executable: the dialogs, menu 50 and help tables must
 * exist, and the page controls must have the kinds, positions, sizes and flags the pages depend
 * on. It also checks the menu's commands in order and that each help panel is listed only once.
 */
#include "resources/executable_resources.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Every test reads the same module through ExecutableResources().
const host::ResourceModule& Module() { return ExecutableResources(); }

TEST(ExecutableResourcesTest, HoldsEveryDialogMenuAndHelpTable) {
    for (int id : {100, 200, 300, 400, 500, 900, 1300, 1400}) EXPECT_NE(Module().dialog(id), nullptr) << id;
    EXPECT_NE(Module().menu(50), nullptr);
    EXPECT_NE(Module().helpTable(10000), nullptr);
    EXPECT_NE(Module().helpSubtable(10001), nullptr);
    EXPECT_NE(Module().helpSubtable(10002), nullptr);
}

// One control: its dialog and control ids, the expected kind, and x, y, cx, cy in dialog units.
struct ControlCase {
    const char* name;
    int dialog, control;
    const char* kind;
    int x, y, cx, cy;
};

class PageControlTest : public ::testing::TestWithParam<ControlCase> {};

// Comparing the four values as one tuple reports them all together when any of them differs.
TEST_P(PageControlTest, PageControlsSitWhereThePagesExpectThem) {
    const ControlCase& c = GetParam();
    const auto* control = Module().dialog(c.dialog)->control(c.control);
    ASSERT_NE(control, nullptr) << c.dialog << "/" << c.control;
    EXPECT_EQ(control->kind, c.kind) << c.control;
    EXPECT_EQ(std::make_tuple(control->x, control->y, control->cx, control->cy),
              std::make_tuple(c.x, c.y, c.cx, c.cy))
        << c.dialog << "/" << c.control;
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PageControlTest,
    ::testing::Values(ControlCase{"the main window's notebook", 100, 101, "NOTEBOOK", 10, 8, 400, 182},
                      ControlCase{"the template list", 300, 301, "COMBOBOX", 80, 73, 274, 53},
                      ControlCase{"the template text", 300, 302, "STATIC", 80, 57, 274, 54},
                      ControlCase{"the class name", 400, 401, "ENTRY", 82, 116, 96, 8},
                      ControlCase{"the short name", 400, 402, "ENTRY", 82, 103, 76, 8},
                      ControlCase{"the category", 400, 403, "COMBOBOX", 248, 79, 110, 46},
                      ControlCase{"the kind", 400, 404, "ENTRY", 250, 103, 106, 8},
                      ControlCase{"the display name", 400, 406, "ENTRY", 250, 90, 106, 8},
                      ControlCase{"the years", 500, 503, "ENTRY", 82, 90, 70, 8},
                      ControlCase{"the first compiler", 500, 504, "RADIOBUTTON", 239, 112, 117, 10},
                      ControlCase{"the output directory", 500, 509, "ENTRY", 82, 22, 270, 8},
                      ControlCase{"the templates to remove", 1400, 1401, "LISTBOX", 10, 73, 300, 40},
                      ControlCase{"the add dialog's help button", 1300, 3, "PUSHBUTTON", 110, 4, 40, 14},
                      ControlCase{"the product information's close button", 900, 1, "PUSHBUTTON", 120, 4, 40, 14}),
    testing_support::ByRowName());

// The template list must be a drop-down list, the category a drop-down, and the main window must
// have a minimize button but no maximize button.
TEST(ExecutableResourcesTest, PageControlsAndTheMainWindowCarryTheirFlags) {
    EXPECT_TRUE(Module().dialog(300)->control(301)->hasFlag("dropdownlist"));
    EXPECT_TRUE(Module().dialog(400)->control(403)->hasFlag("dropdown"));
    EXPECT_FALSE(Module().dialog(100)->hasFlag("maxbutton"));
    EXPECT_TRUE(Module().dialog(100)->hasFlag("minbutton"));
}

// Collects each drop-down and then its items in menu order, skipping separators, so the order of
// the commands is checked too.
TEST(ExecutableResourcesTest, MenuFiftyCarriesTheCommands) {
    std::vector<std::pair<int, std::string>> seen;
    for (const auto& dropDown : Module().menu(50)->items) {
        seen.emplace_back(dropDown.id, dropDown.text);
        for (const auto& item : dropDown.items)
            if (item.kind != host::MenuItem::Kind::Separator) seen.emplace_back(item.id, item.text);
    }
    const std::vector<std::pair<int, std::string>> expected = {
        {51, "~Part"},           {55, "~Generate"},     {56, "~Template"},        {57, "~Add..."},
        {58, "~Remove..."},      {59, "~Help"},         {60, "Help ~Index..."},   {61, "~General Help..."},
        {62, "~Using Help..."},  {63, "~Product info..."},
    };
    EXPECT_EQ(seen, expected);
}

// Extended panels are added without a check. Each subtable panel must be new, so a panel used
// twice, even across subtables, fails.
TEST(ExecutableResourcesTest, EveryHelpPanelIsListedOnce) {
    std::set<int> panels;
    for (const auto& row : Module().helpTable(10000)->rows) {
        panels.insert(row.extendedPanel);
        for (const auto& [item, panel] : Module().helpSubtable(row.subtable)->entries)
            EXPECT_TRUE(panels.insert(panel).second) << panel;
    }
    std::set<int> expected = {10100, 10101, 10300, 10301, 10302, 10303, 10304, 10305, 10320};
    // Besides the single numbers, the panels 10200 to 10209 and 10310 to 10318 are expected.
    for (int p = 10200; p <= 10209; ++p) expected.insert(p);
    for (int p = 10310; p <= 10318; ++p) expected.insert(p);
    EXPECT_EQ(panels, expected);
}

}  // namespace
