/*
 * Checks the part page built from dialog 400 inside the fixture's window, watching what it writes
 * through the recording symbol table. Plain entry fields store their text only when they lose the
 * focus. The category combo's line edit stores at every change of its text. Every field is cut to
 * its limit. Each test gets a fresh process state, and the stores list is emptied after the page
 * is built, so only the stores a test causes are compared.
 */
#include "pages/part_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "pages/part_categories.h"
#include "pages/part_fields.h"
#include "pages/page_fixture.h"
#include "support/qt_printers.h"
#include "support/row_name.h"

namespace pages_test {
namespace {

using testing_support::FocusOn;
using testing_support::TypeText;

class PartPageTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // The page object already exists as a member, built on the fixture's state, so it can
        // serve as the dialog procedure here.
        dialog = CreatePage(400, page);
        ASSERT_NE(dialog, nullptr);
        // Drops whatever the page stored while it was being built, so expectations list only the
        // stores the test itself causes.
        symbols->stores.clear();
    }

    // Returns the combo box's own line edit for the category control and the plain entry field for
    // the others, so the same typing helpers work on both kinds.
    QLineEdit* field(int id) const {
        if (QComboBox* combo = dialog->comboBox(id)) return combo->lineEdit();
        return dialog->entryField(id);
    }

    void fillIn(int id, const QString& text) { ASSERT_TRUE(testing_support::FillIn(*field(id), text)) << id; }

    // Focuses, selects all and deletes without leaving the field, so an entry field stores nothing
    // until the focus moves on; the category stores at once because its text changed.
    void clear(int id) {
        ASSERT_TRUE(FocusOn(*field(id)));
        field(id)->selectAll();
        QTest::keyClick(field(id), Qt::Key_Delete);
    }

    PartPage page{*state};
    HostDialog* dialog = nullptr;
};

// Expects the combo to list PartCategories in table order with nothing selected (-1), and every
// field to be empty with its symbol never stored.
TEST_F(PartPageTest, StartsEmptyWithTheCategoriesInTableOrderAndStoresNothing) {
    QComboBox* categories = dialog->comboBox(CategoryControl);
    ASSERT_NE(categories, nullptr);
    ASSERT_EQ(categories->count(), static_cast<int>(std::size(PartCategories)));
    for (int i = 0; i < categories->count(); ++i) EXPECT_EQ(categories->itemText(i), PartCategories[i]) << i;
    EXPECT_EQ(dialog->selectedItem(CategoryControl), -1);
    for (const PartField& each : PartFields) {
        EXPECT_EQ(dialog->itemText(each.controlId), "") << each.controlId;
        EXPECT_EQ(value(each.symbol), std::nullopt) << each.symbol;
    }
}

struct TypedField {
    const char* name;
    int id;
    QString typed;
    const char* symbol;
    const char* stored;
};

class PartFieldTest : public PartPageTest, public testing::WithParamInterface<TypedField> {};

// The stores list is cleared again so that the single store expected below can only come from this
// row.
TEST_P(PartFieldTest, EachFieldIsStoredExactlyAsTypedWhenItLosesTheFocus) {
    const TypedField& each = GetParam();
    symbols->stores.clear();
    ASSERT_TRUE(FocusOn(*field(each.id)));
    TypeText(*field(each.id), each.typed);
    EXPECT_EQ(value(each.symbol), std::nullopt) << "nothing before the field is left";
    // Moves the focus to another field (402 when typing in 401, otherwise 401), so the typed field
    // loses the focus and stores exactly once.
    ASSERT_TRUE(FocusOn(*field(each.id == 401 ? 402 : 401)));
    EXPECT_EQ(symbols->storesOf({each.symbol}), (Stores{{each.symbol, each.stored}}));
}

// Each row stores the UTF-8 form of the typed QString unchanged, with blanks around it and
// accented letters kept.
INSTANTIATE_TEST_SUITE_P(
    Fields, PartFieldTest,
    testing::Values(
        // Refused later by Generate, not here.
        TypedField{"a class name with a blank", 401, "My Part", "partname", "My Part"},
        TypedField{"a short name", 402, "mypart", "filename", "mypart"},
        TypedField{"a kind with blanks and accents", 404, QString::fromUtf8(" Größe "), "kind", " Gr\xC3\xB6\xC3\x9F" "e "},
        TypedField{"a display name with accents and an apostrophe", 406, QString::fromUtf8("Jürgen Ünal's part"),
                   "displayname", "J\xC3\xBCrgen \xC3\x9Cnal's part"}),
    testing_support::ByRowName());

// The second typing appends to the stored "First", but the symbol keeps "First" until the focus
// leaves again; two stores are made in all, one per leaving.
TEST_F(PartPageTest, TypingAgainChangesNothingUntilTheFieldIsLeftOnceMore) {
    fillIn(401, "First");
    ASSERT_TRUE(FocusOn(*field(401)));
    TypeText(*field(401), "Second");
    EXPECT_EQ(value("partname"), "First");
    ASSERT_TRUE(FocusOn(*field(404)));
    EXPECT_EQ(value("partname"), "FirstSecond");
    EXPECT_EQ(symbols->storesOf({"partname"}).size(), 2u);
}

// Clearing stores "" rather than leaving the symbol absent, so value() yields an empty string, not
// nullopt.
TEST_F(PartPageTest, AClearedFieldStoresTheEmptyValue) {
    fillIn(402, "short");
    clear(402);
    ASSERT_TRUE(FocusOn(*field(401)));
    EXPECT_EQ(value("filename"), "");
}

// Typing "Dat" stores three times, once per key: "D", "Da", "Dat".
TEST_F(PartPageTest, TheCategoryIsStoredAtEveryChangeOfItsText) {
    ASSERT_TRUE(FocusOn(*field(CategoryControl)));
    TypeText(*field(CategoryControl), "Dat");
    EXPECT_EQ(symbols->storesOf({"category"}), (Stores{{"category", "D"}, {"category", "Da"}, {"category", "Dat"}}));
    EXPECT_EQ(value("category"), "Dat");

    // The entry count is taken before retyping; an equal count afterwards shows that each store
    // replaces the one category symbol instead of adding another.
    const std::uint32_t count = state->AppSymbolTable->queryCount(state->AppEnvironment.get());
    clear(CategoryControl);
    TypeText(*field(CategoryControl), "Chart");
    EXPECT_EQ(value("category"), "Chart") << "a category that is not in the list";
    EXPECT_EQ(state->AppSymbolTable->queryCount(state->AppEnvironment.get()), count) << "one category symbol";
}

// Picking list entry 27 stores its text once, the same text the control then shows.
TEST_F(PartPageTest, ACategoryPickedFromTheListIsStoredAsItsText) {
    ASSERT_TRUE(testing_support::PickFromList(*dialog->comboBox(CategoryControl), 27));

    EXPECT_EQ(dialog->itemText(CategoryControl), "Math & Statistics");
    EXPECT_EQ(value("category"), "Math & Statistics");
    EXPECT_EQ(symbols->storesOf({"category"}).size(), 1u);
}

// Typing limit + 1 characters into each field stores exactly limit of them; for field 402 that is
// nine typed and eight stored.
TEST_F(PartPageTest, NoFieldTakesMoreThanItsLimit) {
    for (const PartField& each : PartFields) {
        fillIn(each.controlId, QString(each.limit + 1, QLatin1Char('x')));
        EXPECT_EQ(value(each.symbol), std::string(each.limit, 'x')) << each.controlId;
    }
    // The short name's ninth character is refused, a non-ASCII one as well.
    clear(402);
    TypeText(*field(402), QString::fromUtf8("abcdefghé"));
    EXPECT_EQ(dialog->itemText(402), "abcdefgh");
}

}  // namespace
}  // namespace pages_test
