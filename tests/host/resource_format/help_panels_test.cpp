/*
 * Checks host::HelpPanels, which FromModule builds from the help table with a given id in a
 * host::ResourceModule. Each table row links a window to a subtable id and an extended panel. A
 * subtable links item numbers to panels. itemPanel follows window, then row, then that row's
 * subtable, then item. extendedPanel reads the row alone. A missing table gives no HelpPanels, and
 * a default-constructed one answers nothing.
 */
#include "host/resource_format/help_panels.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>

namespace {

host::ResourceModule ModuleWithHelpTable() {
    host::ResourceModule module;
    // Rows read as {window, subtable id, extended panel} and subtable entries as {item, panel}.
    // For example, window 100 uses subtable 10001, so item 55 gives panel 10201, and its extended
    // panel is 10100.
    module.helpTables[10000] = {10000, {{100, 10001, 10100}, {900, 10002, 10101}, {700, 10007, 10107}}};
    module.helpSubtables[10001] = {10001, {{51, 10200}, {55, 10201}, {401, 10301}}};
    module.helpSubtables[10002] = {10002, {{1, 10320}}};
    // No subtable 10007: window 700 has general help only.
    return module;
}

struct LookupCase {
    const char* name;
    int window;
    int item;
    std::optional<int> itemPanel;
    std::optional<int> extendedPanel;
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class HelpPanelsLookupTest : public testing::TestWithParam<LookupCase> {};

// A window's items are looked up only in its own row's subtable. Window 900 points to 10002, so
// item 55 there gives nothing even though 10001 has it.
TEST_P(HelpPanelsLookupTest, LooksUpThroughTheWindowsRow) {
    const std::optional<host::HelpPanels> panels = host::HelpPanels::FromModule(ModuleWithHelpTable(), 10000);
    ASSERT_TRUE(panels);
    const LookupCase& c = GetParam();
    EXPECT_EQ(panels->itemPanel(c.window, c.item), c.itemPanel);
    EXPECT_EQ(panels->extendedPanel(c.window), c.extendedPanel);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpPanelsLookupTest,
    testing::Values(LookupCase{"MenuItem", 100, 55, 10201, 10100},
                    LookupCase{"DropDown", 100, 51, 10200, 10100},
                    LookupCase{"Control", 100, 401, 10301, 10100},
                    LookupCase{"OtherWindowsSubtable", 900, 1, 10320, 10101},
                    // An item of another window's subtable is not this window's.
                    LookupCase{"ItemOfAnotherWindow", 900, 55, std::nullopt, 10101},
                    LookupCase{"ItemWithoutPanel", 100, 999, std::nullopt, 10100},
                    LookupCase{"RowWithoutSubtable", 700, 1, std::nullopt, 10107},
                    LookupCase{"WindowWithoutRow", 1300, 3, std::nullopt, std::nullopt}),
    testing_support::ByRowName());

// Id 12345 names no help table. A default-constructed HelpPanels knows no window and has no item
// panel.
TEST(HelpPanelsTest, MissingTableGivesNothing) {
    EXPECT_FALSE(host::HelpPanels::FromModule(ModuleWithHelpTable(), 12345));
    const host::HelpPanels empty;
    EXPECT_FALSE(empty.hasWindow(100));
    EXPECT_FALSE(empty.itemPanel(100, 55));
}

}  // namespace
