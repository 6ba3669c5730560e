/*
 * Loads the Wemblet resource module once per suite and checks it against the hand-written tables
 * below: each string by id, each menu item by item and each dialog control by control. The
 * enumeration test then requires that the module holds exactly the keys the tables name, in the
 * order strings, dialogs, menus. Two further tests look at how the string ids group by sixteen and
 * at the tab inside the order menu's item texts, and a last one loads the module under three
 * spellings of its name.
 */
#include "host/resource_format/resource_module_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace host {
// Lets googletest print a ResourceKey when the enumeration comparison below fails; it sits in
// namespace host so argument-dependent lookup finds it, and the type is cast to int so the enum
// prints as a number.
void PrintTo(const ResourceKey& key, std::ostream* out) {
    *out << "{type " << static_cast<int>(key.type) << ", id " << key.id << "}";
}
}  // namespace host

namespace {

// What Wemblet must hold, resource by resource.
struct ExpectedString {
    int id;
    const char* text;
};

// Listed in ascending id, and this table order is the order the enumeration test expects the
// strings back in; the leading space in the eight colour texts is part of the expected text, since
// the comparison is exact.
const ExpectedString ExpectedStrings[] = {
    {106, "Change the background color"},
    {108, "Information about the container"},
    {20494, "Opens the selected part into a window of its own"},
    {20495, "Opens a properties notebook on the selected part"},
    {20496, "Show selection as either a small icon, large icon, thumb nail, or frame"},
    {20497, "View selected part as a small icon"},
    {20498, "View selected part as a large icon"},
    {20499, "View selected part as a thumb nail"},
    {20500, "View selected part as a frame"},
    {28417, " Change the background color to gray."},
    {28418, " Change the background color to red."},
    {28419, " Change the background color to green."},
    {28420, " Change the background color to yellow."},
    {28421, " Change the background color to blue."},
    {28422, " Change the background color to magenta."},
    {28423, " Change the background color to cyan."},
    {28424, " Change the background color to white."},
    {28428, "Scale the frame"},
    {28429, "Rotate the frame"},
    {28432, "Draw grid lines on background"},
    {28433, "Remove grid lines on background"},
    {28736, "Container Part Kind"},
    {28737, "Drawing"},
    {28738, "Container Part"},
    {28757, "Move part to front of Z-order"},
    {28758, "Move part to end of Z-order"},
    {28759, "Move part one up in Z-order"},
    {28760, "Move part one down in Z-order"},
    {28866, "Print the part"},
    {28896, "Copyright information about container part"},
};

struct ExpectedItem {
    int id;
    const char* text;
    // Style and attribute default to zero, so only the single item of menu 100 spells them out.
    std::uint32_t style = 0;
    std::uint32_t attribute = 0;
};

struct ExpectedMenu {
    int id;
    std::vector<ExpectedItem> items;
};

// Menu 106 reuses ids 28417 to 28424, the same ids as the colour strings and as dialog 105's radio
// buttons.
const ExpectedMenu ExpectedMenus[] = {
    {100, {{28425, "SimplePart", 0, 1}}},
    {106,
     {{28417, "Gray"},
      {28418, "Red"},
      {28419, "Green"},
      {28420, "Yellow"},
      {28421, "Blue"},
      {28422, "Magenta"},
      {28423, "Cyan"},
      {28424, "White"}}},
    {107,
     {{28757, "Move To Front\tShift+Up"},
      {28758, "Move To Back\tShift+Down"},
      {28759, "Move Forward\tAlt+Up"},
      {28760, "Move Backward\tAlt+Down"}}},
};

using Flags = std::set<std::string>;

// Flags is a set, so a control's flags compare without regard to their order or to repeats.
struct ExpectedControl {
    int id;
    const char* kind;
    const char* text;
    int x, y, cx, cy;
    Flags flags;
};

struct ExpectedDialog {
    int id;
    const char* title;
    int x, y, cx, cy;
    Flags flags;
    std::vector<ExpectedControl> controls;
};

// In dialog 105 the radio buttons form two columns at x 40 and 126, each stepping y down by 10
// from 73 to 43, and only the first button carries group and tabstop.
const ExpectedDialog ExpectedDialogs[] = {
    {105, "", 44, 26, 237, 103, {"clipsiblings", "savebits"},
     {
         {28417, "RADIOBUTTON", "Gray", 40, 73, 39, 10, {"auto", "group", "tabstop"}},
         {28418, "RADIOBUTTON", "Red", 40, 63, 39, 10, {"auto"}},
         {28419, "RADIOBUTTON", "Green", 40, 53, 39, 10, {"auto"}},
         {28420, "RADIOBUTTON", "Yellow", 40, 43, 39, 10, {"auto"}},
         {28421, "RADIOBUTTON", "Blue", 126, 73, 39, 10, {"auto"}},
         {28422, "RADIOBUTTON", "Magenta", 126, 63, 54, 10, {"auto"}},
         {28423, "RADIOBUTTON", "Cyan", 126, 53, 39, 10, {"auto"}},
         {28424, "RADIOBUTTON", "White", 126, 43, 39, 10, {"auto"}},
         {110, "PUSHBUTTON", "~Undo", 20, 13, 40, 14, {"group", "tabstop"}},
         {111, "PUSHBUTTON", "~Default", 85, 13, 40, 14, {"group", "tabstop"}},
     }},
    {108, "Container Part Information", 2, 2, 285, 148, {"dlgborder", "titlebar", "sysmenu", "visible", "savebits"},
     {
         {2002, "STATIC", "Container Part sample", 39, 84, 185, 9, {"center", "group"}},
         {2003, "STATIC", "Version 1.00", 35, 70, 197, 9, {"center"}},
         {2004, "STATIC", "Copyright (C) 1996-2025 the Wemblet authors.", 17, 56, 253, 9, {"center"}},
         {2005, "STATIC", "Product names mentioned here may be trademarks", 18, 42, 244, 9, {"center"}},
         {2006, "STATIC", "or registered trademarks of their respective owners.", 18, 30, 243, 9, {"center"}},
         {2007, "PUSHBUTTON", "~OK", 118, 10, 40, 12, {"default", "group", "tabstop"}},
     }},
};

class WembletContents : public testing::Test {
protected:
    static void SetUpTestSuite() {
        auto load = host::LoadResourceModuleFrom(QUORVEL_STAGE_DIR, "Wemblet");
        ASSERT_TRUE(load) << load.detail();
        // The loaded module is moved out of the load result onto the heap and owned by module_
        // until TearDownTestSuite deletes it.
        module_ = new host::ResourceModule(std::move(*load));
    }
    static void TearDownTestSuite() {
        delete module_;
        // Cleared so no dangling address is left behind after the suite.
        module_ = nullptr;
    }
    static const host::ResourceModule& wemblet() { return *module_; }

private:
    static host::ResourceModule* module_;
};

host::ResourceModule* WembletContents::module_ = nullptr;

TEST_F(WembletContents, EveryStringReadsExactly) {
    for (const auto& expected : ExpectedStrings) EXPECT_EQ(wemblet().string(expected.id), std::string(expected.text)) << expected.id;
}

TEST_F(WembletContents, EveryMenuHoldsExactlyItsItems) {
    for (const auto& expected : ExpectedMenus) {
        SCOPED_TRACE("menu " + std::to_string(expected.id));
        const auto* menu = wemblet().menu(expected.id);
        ASSERT_NE(menu, nullptr);
        // Sizes are asserted before the loop so indexing menu->items stays in range; each item
        // must be a plain item with no submenu of its own.
        ASSERT_EQ(menu->items.size(), expected.items.size());
        for (std::size_t i = 0; i < expected.items.size(); ++i) {
            const auto& item = menu->items[i];
            EXPECT_EQ(item.kind, host::MenuItem::Kind::Item) << i;
            EXPECT_EQ(item.id, expected.items[i].id) << i;
            EXPECT_EQ(item.text, expected.items[i].text) << i;
            EXPECT_EQ(item.style, expected.items[i].style) << i;
            EXPECT_EQ(item.attribute, expected.items[i].attribute) << i;
            EXPECT_TRUE(item.items.empty()) << i;
        }
    }
}

TEST_F(WembletContents, OrderMenuKeepsTheTabBeforeEachKeyName) {
    const char* keys[] = {"Shift+Up", "Shift+Down", "Alt+Up", "Alt+Down"};
    const auto* menu = wemblet().menu(107);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string& text = menu->items[i].text;
        // Exactly one tab must appear, and what follows it must be the key name at the same
        // position; for "Move To Front\tShift+Up" that tail is "Shift+Up".
        ASSERT_EQ(std::count(text.begin(), text.end(), '\t'), 1) << text;
        EXPECT_EQ(text.substr(text.find('\t') + 1), keys[i]);
    }
}

TEST_F(WembletContents, EveryDialogHoldsExactlyItsControls) {
    for (const auto& expected : ExpectedDialogs) {
        SCOPED_TRACE("dialog " + std::to_string(expected.id));
        const auto* dialog = wemblet().dialog(expected.id);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title, expected.title);
        // The four coordinates are packed into vectors so one failure shows the whole rectangle.
        EXPECT_EQ((std::vector{dialog->x, dialog->y, dialog->cx, dialog->cy}),
                  (std::vector{expected.x, expected.y, expected.cx, expected.cy}));
        // Converting to Flags ignores the order the module stores the flags in.
        EXPECT_EQ(Flags(dialog->flags.begin(), dialog->flags.end()), expected.flags);
        ASSERT_EQ(dialog->controls.size(), expected.controls.size());
        for (std::size_t i = 0; i < expected.controls.size(); ++i) {
            const auto& control = dialog->controls[i];
            const auto& want = expected.controls[i];
            SCOPED_TRACE("control " + std::to_string(want.id));
            EXPECT_EQ(control.id, want.id);
            EXPECT_EQ(control.kind, want.kind);
            EXPECT_EQ(control.text, want.text);
            EXPECT_EQ((std::vector{control.x, control.y, control.cx, control.cy}),
                      (std::vector{want.x, want.y, want.cx, want.cy}));
            EXPECT_EQ(Flags(control.flags.begin(), control.flags.end()), want.flags);
        }
    }
}

TEST_F(WembletContents, HoldsNothingBeyondTheTables) {
    // With 30 strings, 2 dialogs and 3 menus this builds 35 keys, and enumerate must return them
    // in exactly this order: strings, then dialogs, then menus, each in table order.
    std::vector<host::ResourceKey> expected;
    for (const auto& s : ExpectedStrings) expected.push_back({host::ResourceType::String, s.id});
    for (const auto& d : ExpectedDialogs) expected.push_back({host::ResourceType::Dialog, d.id});
    for (const auto& m : ExpectedMenus) expected.push_back({host::ResourceType::Menu, m.id});
    EXPECT_EQ(wemblet().enumerate(), expected);
    EXPECT_TRUE(wemblet().helpTables.empty());
    EXPECT_TRUE(wemblet().helpSubtables.empty());
}

TEST_F(WembletContents, StringsFallIntoTheHostsGroupsOfSixteen) {
    std::set<int> groups;
    // The group is id / 16 + 1 with integer division: 106 and 108 give 7, 20495 gives 1281 but
    // 20496 gives 1282, and 28896 gives 1807, nine groups in all.
    for (const auto& [id, text] : wemblet().strings) groups.insert(id / 16 + 1);
    EXPECT_EQ(groups, (std::set<int>{7, 1281, 1282, 1777, 1778, 1797, 1798, 1805, 1807}));
}

TEST(WembletModuleName, ResolvesWhateverTheCase) {
    // Each spelling must load a module that holds string 28896 with the expected text.
    for (const char* name : {"Wemblet", "WEMBLET", "wemblet"}) {
        auto load = host::LoadResourceModuleFrom(QUORVEL_STAGE_DIR, name);
        ASSERT_TRUE(load) << name << ": " << load.detail();
        EXPECT_EQ(load->string(28896), "Copyright information about container part") << name;
    }
}

}  // namespace
