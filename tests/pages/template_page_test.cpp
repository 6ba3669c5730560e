/*
 * Tests the template page, which fills a combo box from the catalogue of templates, shows the
 * chosen template's text in a static control and stores the template's two values as the
 * "parentname" and "parentfilename" symbols. Each test adds templates through the fixture before
 * open(), because the page reads the catalogue when it is created. Then it picks list entries and
 * checks three things: state->SelectedTemplateIndex, the stores recorded by the symbol table
 * double, and the text the dialog shows. Picking an entry rewrites both symbols together and
 * replaces the shown text and the list's accessible description.
 */
#include "pages/template_page.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>

#include "pages/page_fixture.h"
#include "support/qt_printers.h"

namespace pages_test {
namespace {

class TemplatePageTest : public PageTest {
protected:
    // Builds the page into a host dialog from resource dialog 300, which the resources test checks
    // for the template list (301) and template text (302) controls.
    void open() {
        dialog = CreatePage(300, page);
        ASSERT_NE(dialog, nullptr);
    }

    // Drives a real selection on the list, so the page reacts as it would to a user; the assertion
    // fails when the index cannot be picked.
    void pick(int index) {
        ASSERT_TRUE(testing_support::PickFromList(*dialog->comboBox(TemplatePage::TemplateList), index));
    }

    // Built from the fixture's shared state. Base-class members are set up before this member, so
    // *state already exists here.
    TemplatePage page{*state};
    HostDialog* dialog = nullptr;
};

// Opening the page selects entry 0 and stores its symbols straight away, with no user action
// needed.
TEST_F(TemplatePageTest, ListsTheCatalogueAndHoldsTheFirstTemplateBeforeAnyTouch) {
    addTemplate("Simple part", "ODPart", "odpart", "A part that draws itself.");
    addTemplate("Container part", "ODContainer", "odcont", "A part that embeds others.");
    addTemplate("Menu part", "ODMenuPart", "odmenu", "A part with a menu of its own.");
    // An index of 7 is past the three entries. The page replaces it with 0 rather than keeping it.
    state->SelectedTemplateIndex = 7;
    open();

    QComboBox* list = dialog->comboBox(TemplatePage::TemplateList);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), "Simple part");
    EXPECT_EQ(list->itemText(1), "Container part");
    EXPECT_EQ(list->itemText(2), "Menu part");
    EXPECT_EQ(dialog->selectedItem(TemplatePage::TemplateList), 0);
    EXPECT_EQ(state->SelectedTemplateIndex, 0);
    // The order matters: parentname is stored first, then parentfilename.
    EXPECT_EQ(symbols->stores, (Stores{{"parentname", "ODPart"}, {"parentfilename", "odpart"}}));
    EXPECT_EQ(dialog->itemText(TemplatePage::TemplateText), "A part that draws itself.");
}

// The list's accessible description follows the chosen template's text, while its accessible name
// stays the label's "Template".
TEST_F(TemplatePageTest, TheTextOfTheChosenTemplateDescribesTheListToAssistiveTechnology) {
    addTemplate("Simple part", "ODPart", "odpart", "A part that draws itself.");
    addTemplate("Container part", "ODContainer", "odcont", "A part that embeds others.");
    open();
    QComboBox* list = dialog->comboBox(TemplatePage::TemplateList);
    // The same interface is read again after the pick, so the description must be updated in place
    // rather than fixed when the page opens.
    QAccessibleInterface* reported = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(reported, nullptr);
    EXPECT_EQ(reported->text(QAccessible::Description), QString("A part that draws itself."));
    pick(1);
    EXPECT_EQ(reported->text(QAccessible::Description), QString("A part that embeds others."));
    EXPECT_EQ(list->accessibleName(), QString("Template")) << "the name stays the label's";
}

// The count is taken and the recorded stores are cleared after open(), so only the stores made by
// each pick are compared.
TEST_F(TemplatePageTest, ChoosingAnotherTemplateReplacesBothParentSymbols) {
    addTemplate("Simple part", "ODPart", "odpart", "A part that draws itself.");
    addTemplate("Container part", "ODContainer", "odcont", "A part that embeds others.");
    addTemplate("Menu part", "ODMenuPart", "odmenu", "A part with a menu of its own.");
    open();
    const std::uint32_t count = state->AppSymbolTable->queryCount(state->AppEnvironment.get());
    symbols->stores.clear();

    pick(2);
    EXPECT_EQ(state->SelectedTemplateIndex, 2);
    EXPECT_EQ(symbols->stores, (Stores{{"parentname", "ODMenuPart"}, {"parentfilename", "odmenu"}}));
    EXPECT_EQ(value("parentname"), "ODMenuPart");
    EXPECT_EQ(value("parentfilename"), "odmenu");
    // An unchanged entry count shows that storing a symbol again replaces its value instead of
    // adding a second entry.
    EXPECT_EQ(state->AppSymbolTable->queryCount(state->AppEnvironment.get()), count) << "one entry of each";
    EXPECT_EQ(dialog->itemText(TemplatePage::TemplateText), "A part with a menu of its own.");

    pick(1);
    EXPECT_EQ(state->SelectedTemplateIndex, 1);
    EXPECT_EQ(value("parentname"), "ODContainer");
}

// The shown strings are decoded from code page 437 to Unicode, while the symbols keep the
// catalogue's raw bytes.
TEST_F(TemplatePageTest, TextInCodePage437IsShownAsSuchAndStoredAsItsBytes) {
    // A catalogue saved in code page 437: "Größe" with ö and ß as 0x94 and 0xE1, "Müller" with ü as 0x81.
    addTemplate("Gr\x94\xE1" "e", "M\x81ller", "m\x81ller", "\xC9\xCD\xBB Teil f\x81r Tabellen");
    open();
    QComboBox* list = dialog->comboBox(TemplatePage::TemplateList);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->itemText(0), QString::fromUtf8("Gr\xC3\xB6\xC3\x9F" "e"));
    EXPECT_EQ(dialog->staticText(TemplatePage::TemplateText)->text(),
              QString::fromUtf8("\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 Teil f\xC3\xBCr Tabellen"));
    EXPECT_EQ(value("parentname"), "M\x81ller") << "the bytes reach the symbol table unchanged";
    EXPECT_EQ(value("parentfilename"), "m\x81ller");
}

// Both entries show "Part", so the page must select by position, not by text. Empty values are
// still stored rather than skipped.
TEST_F(TemplatePageTest, TheIndexDecidesBetweenTwoEqualDescriptionsAndEmptyValuesAreStored) {
    addTemplate("Part", "ODPart", "odpart", "First");
    addTemplate("Part", "", "", "");
    open();
    pick(1);
    EXPECT_EQ(state->SelectedTemplateIndex, 1);
    EXPECT_EQ(symbols->storesOf({"parentname", "parentfilename"}).back(),
              (std::pair<std::string, std::string>{"parentfilename", ""}));
    EXPECT_EQ(value("parentname"), "");
    EXPECT_EQ(dialog->itemText(TemplatePage::TemplateText), "") << "no text leaves the area empty";
}

// With no templates there is nothing to select: no symbol is stored, the text control keeps its
// resource default "Text", and the stored index of 3 is still reset to 0.
TEST_F(TemplatePageTest, AnEmptyCatalogueStoresNothingAndKeepsTheTemplateText) {
    state->SelectedTemplateIndex = 3;
    open();
    EXPECT_EQ(dialog->itemCount(TemplatePage::TemplateList), 0);
    EXPECT_TRUE(symbols->stores.empty());
    EXPECT_EQ(value("parentname"), std::nullopt);
    EXPECT_EQ(dialog->itemText(TemplatePage::TemplateText), "Text");
    EXPECT_EQ(state->SelectedTemplateIndex, 0);
}

}  // namespace
}  // namespace pages_test
