/*
 * Checks SystemMenu, a tree of items, each with an optional SystemCommand, an attribute and a
 * submenu. ForFrame builds the menu a frame style calls for, enabling or disabling commands by the
 * frame words and giving the title-bar buttons. RemoveDisabledItems then drops the items marked
 * disabled and nothing else, and deleteItem removes one command wherever it sits in the tree.
 * Remaining lists what is left in SystemCommandsInOrder order.
 */
#include "host/window_model/system_menu.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "host/resource_format/resources.h"

namespace {

using host::FrameStyle;
using host::MenuAttributeChecked;
using host::MenuAttributeDisabled;
using host::SystemCommand;
using host::SystemMenu;
using host::SystemMenuItem;

// attribute() tests true for any command that is present, whatever its value, so Move with
// attribute 0 is still listed.
std::vector<SystemCommand> Remaining(const SystemMenu& menu) {
    std::vector<SystemCommand> commands;
    for (SystemCommand command : host::SystemCommandsInOrder) {
        if (menu.attribute(command)) commands.push_back(command);
    }
    return commands;
}

// Wraps the items in one top-level item with no command, forming a drop-down under the menu bar.
SystemMenu InDropDown(std::vector<SystemMenuItem> items) {
    SystemMenuItem dropDown;
    dropDown.submenu = std::move(items);
    return SystemMenu({dropDown});
}

TEST(SystemMenuTest, FrameWithoutSystemMenuHasNone) {
    // Without sysmenu among the words, the menu is empty and no title-bar button is set.
    const SystemMenu menu = SystemMenu::ForFrame(FrameStyle::FromWords({"titlebar", "dlgborder"}));
    EXPECT_TRUE(menu.empty());
    EXPECT_EQ(menu.titleBarButtons(), host::TitleBarButtons{});
}

TEST(SystemMenuTest, FrameWordsDecideWhatIsEnabled) {
    // A fixed dialog with a title bar, a system menu and a minimize button only.
    const SystemMenu menu =
        SystemMenu::ForFrame(FrameStyle::FromWords({"titlebar", "sysmenu", "minbutton", "dlgborder", "unknownword"}));
    // With only minbutton, the commands a fixed dialog can carry out get attribute 0; maximize,
    // size, restore and hide are disabled. unknownword is ignored, not refused.
    EXPECT_EQ(menu.attribute(SystemCommand::Minimize), 0u);
    EXPECT_EQ(menu.attribute(SystemCommand::Move), 0u);
    EXPECT_EQ(menu.attribute(SystemCommand::Close), 0u);
    EXPECT_EQ(menu.attribute(SystemCommand::WindowList), 0u);
    EXPECT_EQ(menu.attribute(SystemCommand::Maximize), MenuAttributeDisabled);
    EXPECT_EQ(menu.attribute(SystemCommand::Size), MenuAttributeDisabled);
    EXPECT_EQ(menu.attribute(SystemCommand::Restore), MenuAttributeDisabled);
    EXPECT_EQ(menu.attribute(SystemCommand::Hide), MenuAttributeDisabled);

    const SystemMenu sizeable =
        SystemMenu::ForFrame(FrameStyle::FromWords({"titlebar", "sysmenu", "maxbutton", "sizeborder"}));
    // sizeborder enables Size and maxbutton enables Maximize; with no minbutton, Minimize turns
    // disabled.
    EXPECT_EQ(sizeable.attribute(SystemCommand::Size), 0u);
    EXPECT_EQ(sizeable.attribute(SystemCommand::Maximize), 0u);
    EXPECT_EQ(sizeable.attribute(SystemCommand::Minimize), MenuAttributeDisabled);
}

TEST(SystemMenuTest, RemovingDisabledItemsLeavesTheUsableOnes) {
    SystemMenu menu = SystemMenu::ForFrame(FrameStyle::FromWords({"titlebar", "sysmenu", "minbutton", "dlgborder"}));
    const host::TitleBarButtons before = menu.titleBarButtons();
    host::RemoveDisabledItems(menu);
    EXPECT_EQ(Remaining(menu), (std::vector<SystemCommand>{SystemCommand::Move, SystemCommand::Minimize,
                                                            SystemCommand::Close, SystemCommand::WindowList}));
    // Disabled commands never had a button, so the buttons do not change.
    EXPECT_EQ(menu.titleBarButtons(), before);
    EXPECT_EQ(menu.titleBarButtons(), (host::TitleBarButtons{true, true, false, true}));
}

struct RemovalCase {
    const char* name;
    SystemMenu menu;
    std::vector<SystemCommand> expected;
};

void PrintTo(const RemovalCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class RemoveDisabledItemsTest : public testing::TestWithParam<RemovalCase> {};

TEST_P(RemoveDisabledItemsTest, KeepsWhatIsNotDisabledAlone) {
    SystemMenu menu = GetParam().menu;
    host::RemoveDisabledItems(menu);
    EXPECT_EQ(Remaining(menu), GetParam().expected);
    // A second pass finds nothing more to remove.
    const std::vector<SystemCommand> once = Remaining(menu);
    host::RemoveDisabledItems(menu);
    EXPECT_EQ(Remaining(menu), once);
}

// A checked bit keeps an item even when disabled is also set. Removal looks inside every submenu
// level, a command absent from the menu is not an error, and an empty menu stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveDisabledItemsTest,
    testing::Values(
        RemovalCase{"DisabledAndCheckedStays",
                    InDropDown({{SystemCommand::Maximize, MenuAttributeDisabled | MenuAttributeChecked, {}},
                                {SystemCommand::Size, MenuAttributeDisabled, {}}}),
                    {SystemCommand::Maximize}},
        RemovalCase{"CheckedOnlyStays", InDropDown({{SystemCommand::Close, MenuAttributeChecked, {}}}),
                    {SystemCommand::Close}},
        // A command on the top level is found as well as one in a drop-down.
        RemovalCase{"SearchesEveryLevel",
                    SystemMenu({{SystemCommand::Hide, MenuAttributeDisabled, {}},
                                {std::nullopt, 0, {{SystemCommand::Restore, MenuAttributeDisabled, {}},
                                                   {SystemCommand::Move, 0, {}}}}}),
                    {SystemCommand::Move}},
        RemovalCase{"MissingCommandsAreLeftAlone", InDropDown({{SystemCommand::Close, 0, {}}}),
                    {SystemCommand::Close}},
        RemovalCase{"EmptyMenu", SystemMenu(), {}}),
    testing_support::ByRowName());

TEST(SystemMenuTest, DeleteItemAnswersWhetherItFoundOne) {
    SystemMenu menu = InDropDown({{SystemCommand::Close, 0, {}}});
    // The first delete finds Close and removes it, and the second finds nothing. With the Close
    // item gone, the close button goes too.
    EXPECT_TRUE(menu.deleteItem(SystemCommand::Close));
    EXPECT_FALSE(menu.deleteItem(SystemCommand::Close));
    EXPECT_FALSE(menu.titleBarButtons().close);
}

}  // namespace
