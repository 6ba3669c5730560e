/*
 * Checks the settings page (dialog 500), which reads the profile when it opens, shows each value,
 * and stores it in the symbol table under the page's own environment record. It also checks what
 * SettingsToSave hands back for writing. SetUp clears the profile, so each test starts as a first
 * start unless it writes keys with writeProfile before open. reopen keeps the profile but replaces
 * state and window, which makes the next start. Radio buttons 504 and 505 each choose a compiler
 * together with its runtime library, and the two are stored as a pair.
 */
#include "pages/settings_page.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

#include "qt_core/profile_store.h"
#include "pages/page_fixture.h"
#include "settings/settings_model.h"
#include "support/qt_printers.h"
#include "support/row_name.h"
#include "support/scoped_locale.h"
#include "support/test_profile.h"

namespace pages_test {
namespace {

using testing_support::FocusOn;
using testing_support::TypeText;

class SettingsPageTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // Without this, keys written by an earlier test would be read as stored values and no test
        // could see the first-start defaults.
        testing_support::ClearProfile();
    }

    // Writes one key into the profile the page reads on opening; a failed write stops the test,
    // since nothing after it would mean anything.
    void writeProfile(std::string_view key, std::string_view text) {
        ASSERT_EQ(qt_core::ProfileStore("Quorvel").writeString(key, text), std::error_code());
    }

    // The page is built on the current state before the dialog exists, because the dialog calls
    // into it as its procedure while it is created.
    void open() {
        page.emplace(*state);
        dialog = CreatePage(500, *page);
        ASSERT_NE(dialog, nullptr);
    }

    // The next start of the page: a process state and window of its own; the profile stays.
    void reopen() {
        // The order matters: the window goes first and takes its child dialog with it, so the
        // dialog never outlives the page it calls. The page goes next, before StartAfresh replaces
        // the state it was built on.
        dialog = nullptr;
        window.reset();
        page.reset();
        StartAfresh();
        open();
    }

    // FillIn leaves the field afterwards, which is what makes the page store; the tests below
    // count on one store per call.
    void fillIn(int id, const QString& text) {
        ASSERT_TRUE(testing_support::FillIn(*dialog->entryField(id), text)) << id;
    }

    std::optional<SettingsPage> page;
    HostDialog* dialog = nullptr;
};

// With an empty profile, open stores nine symbols in this order: empty author and company, the
// default paths, the runtime library before the compiler, and the clock's year last.
TEST_F(SettingsPageTest, FirstStartShowsAndStoresTheDefaultsAndTheYear) {
    open();
    const std::string year = testing_support::YearFromClock();
    EXPECT_EQ(symbols->stores, (Stores{{"author", ""},
                                       {"company", ""},
                                       {"runtimepath", "c:\\opendoc"},
                                       {"toolkitpath", "c:\\toolkit"},
                                       {"publicpath", "c:\\odparts\\public"},
                                       {"outputpath", "c:\\odparts"},
                                       {"runtimelib", "TAMSRT30.LIB"},
                                       {"compiler", "tamsincc300"},
                                       {"years", year}}));
    const std::pair<int, const char*> shown[] = {{501, ""},
                                                 {502, ""},
                                                 {503, year.c_str()},
                                                 {506, "c:\\opendoc"},
                                                 {507, "c:\\toolkit"},
                                                 {508, "c:\\odparts\\public"},
                                                 {509, "c:\\odparts"}};
    for (const auto& [id, text] : shown) EXPECT_EQ(dialog->itemText(id), text) << id;
    // With no stored compiler, button 505 is the one checked.
    EXPECT_FALSE(dialog->isChecked(504));
    EXPECT_TRUE(dialog->isChecked(505));
    // The year must be exactly four ASCII digits, so a locale's digits or grouping would fail
    // here.
    ASSERT_EQ(year.size(), 4u);
    EXPECT_TRUE(std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; })) << year;
}

class SettingsPageLocaleTest : public SettingsPageTest, public testing::WithParamInterface<const char*> {};

// Under each non-English locale the year field and symbol must still match the clock's year.
TEST_P(SettingsPageLocaleTest, YearFieldShowsAndStoresTheClocksYear) {
    testing_support::ScopedLocale scoped(GetParam());
    ASSERT_TRUE(scoped.active()) << GetParam();
    open();
    EXPECT_EQ(dialog->itemText(503), testing_support::YearFromClock());
    EXPECT_EQ(value("years"), testing_support::YearFromClock());
}

INSTANTIATE_TEST_SUITE_P(UsersLocales, SettingsPageLocaleTest, testing::ValuesIn(testing_support::NonEnglishLocales),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Builds the row name from the part before the first dot, for example
                             // "de_DE.UTF-8" gives "de_DE"; with no dot, find yields npos and
                             // substr keeps the whole name.
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

TEST_F(SettingsPageTest, EveryStoreCarriesThePagesOwnEnvironmentRecord) {
    open();
    fillIn(501, "Ann");
    QTest::mouseClick(dialog->radioButton(504), Qt::LeftButton);
    // The page's environment record is not the application's, and every store made since opening
    // carries the page's record, including those made by typing and clicking.
    EXPECT_NE(&page->environment(), state->AppEnvironment.get());
    EXPECT_EQ(symbols->storesOf({"author"}).back(), (std::pair<std::string, std::string>{"author", "Ann"}));
    EXPECT_EQ(symbols->storesOf({"compiler"}).back(), (std::pair<std::string, std::string>{"compiler", "kelvocc201"}));
    for (const host::Environment* env : symbols->environments) EXPECT_EQ(env, &page->environment());
}

// A 45-character company is cut to 40 in the symbol. A 300-character public path becomes 259 in
// both field and symbol. An empty stored Directory stays empty in output path field 509 instead of
// taking the default. ToolkitDir was never written, so its default is used.
TEST_F(SettingsPageTest, StoredValuesAreShownAndAnEmptyOneStaysEmpty) {
    writeProfile("Author", "J\xC3\xBCrgen \xC3\x9Cnal");
    writeProfile("Company", std::string(45, 'c'));
    writeProfile("Directory", "");
    writeProfile("PublicDir", std::string(300, 'p'));
    open();
    EXPECT_EQ(dialog->itemText(501), "J\xC3\xBCrgen \xC3\x9Cnal");
    EXPECT_EQ(value("author"), "J\xC3\xBCrgen \xC3\x9Cnal");
    EXPECT_EQ(value("company"), std::string(40, 'c')) << "cut to its room";
    EXPECT_EQ(dialog->itemText(509), "");
    EXPECT_EQ(value("outputpath"), "") << "an empty value is not the default";
    EXPECT_EQ(value("publicpath"), std::string(259, 'p'));
    EXPECT_EQ(dialog->itemText(508), std::string(259, 'p'));
    EXPECT_EQ(value("toolkitpath"), "c:\\toolkit");
}

// One row: the profile's Compiler text (nullopt means no key is written), the button expected
// checked, and the compiler and runtime library expected to be stored.
struct StoredCompiler {
    const char* name;
    std::optional<const char*> stored;
    int checked;
    const char* compiler;
    const char* runtimeLibrary;
};

// Lets a failing row print the stored text, or "(absent)" when no key was written.
void PrintTo(const StoredCompiler& each, std::ostream* out) { *out << (each.stored ? *each.stored : "(absent)"); }

class StoredCompilerTest : public SettingsPageTest, public testing::WithParamInterface<StoredCompiler> {};

// Only the exact lower-case "kelvocc201" checks 504; any other text, including capitals or an
// empty string, checks 505. The compiler symbol keeps the stored text as it is, and the runtime
// library follows the checked button.
TEST_P(StoredCompilerTest, ChoosesTheButtonAndIsKeptAsStored) {
    const StoredCompiler& each = GetParam();
    if (each.stored) writeProfile("Compiler", *each.stored);
    open();
    EXPECT_TRUE(dialog->isChecked(each.checked));
    // The other button of the pair must be unchecked.
    EXPECT_FALSE(dialog->isChecked(each.checked == 504 ? 505 : 504));
    // Checking by program notifies nothing, so each is stored once.
    EXPECT_EQ(symbols->storesOf({"compiler", "runtimelib"}),
              (Stores{{"runtimelib", each.runtimeLibrary}, {"compiler", each.compiler}}));
}

INSTANTIATE_TEST_SUITE_P(Profiles, StoredCompilerTest,
                         testing::Values(StoredCompiler{"kelvocc201", "kelvocc201", 504, "kelvocc201", "KELVORTS.LIB"},
                                         StoredCompiler{"in capitals", "KELVOCC201", 505, "KELVOCC201", "TAMSRT30.LIB"},
                                         StoredCompiler{"tamsincc300", "tamsincc300", 505, "tamsincc300", "TAMSRT30.LIB"},
                                         StoredCompiler{"empty", "", 505, "", "TAMSRT30.LIB"},
                                         StoredCompiler{"absent", std::nullopt, 505, "tamsincc300", "TAMSRT30.LIB"}),
                         testing_support::ByRowName());

// A separate type from the part page test's row; stored is a std::string here, and the table below
// is shared by two tests.
struct TypedField {
    const char* name;
    int id;
    QString typed;
    const char* symbol;
    std::string stored;
};

const TypedField TypedFields[] = {
    {"author with accents", 501, QString::fromUtf8("Jürgen Ünal"), "author", "J\xC3\xBCrgen \xC3\x9Cnal"},
    {"company with blanks around", 502, "  Acme, Inc.  ", "company", "  Acme, Inc.  "},
    {"years", 503, "1995-1996", "years", "1995-1996"},
    {"runtime path", 506, "d:\\OpenDoc", "runtimepath", "d:\\OpenDoc"},
    {"toolkit path", 507, "/opt/toolkit", "toolkitpath", "/opt/toolkit"},
    {"public path", 508, "c:\\public", "publicpath", "c:\\public"},
    {"empty output path", 509, "", "outputpath", ""},
};

class SettingsFieldTest : public SettingsPageTest, public testing::WithParamInterface<TypedField> {};

// Stores from opening are cleared so each row expects exactly one store, with its text kept as
// typed, including blanks and the empty string.
TEST_P(SettingsFieldTest, FieldsAreStoredAsTypedWhenTheyLoseTheFocus) {
    const TypedField& each = GetParam();
    open();
    symbols->stores.clear();
    fillIn(each.id, each.typed);
    EXPECT_EQ(symbols->storesOf({each.symbol}), (Stores{{each.symbol, each.stored}})) << each.id;
}

INSTANTIATE_TEST_SUITE_P(Fields, SettingsFieldTest, testing::ValuesIn(TypedFields), testing_support::ByRowName());

// SettingsToSave yields seven keys in a fixed order; the output path goes under "Directory", and
// since no button was clicked the compiler is still the default.
TEST_F(SettingsPageTest, TypedFieldsAreSavedButTheYearsAreNot) {
    open();
    for (const TypedField& each : TypedFields) fillIn(each.id, each.typed);
    // The year(s) are stored but never saved.
    const auto saved = SettingsToSave(GenerationContextOf(*state));
    EXPECT_EQ(saved, (std::vector<std::pair<std::string, std::string>>{{"Author", "J\xC3\xBCrgen \xC3\x9Cnal"},
                                                                      {"Company", "  Acme, Inc.  "},
                                                                      {"Directory", ""},
                                                                      {"RuntimeDir", "d:\\OpenDoc"},
                                                                      {"ToolkitDir", "/opt/toolkit"},
                                                                      {"PublicDir", "c:\\public"},
                                                                      {"Compiler", "tamsincc300"}}));
}

// The author keeps 40 and the years keep 10. For paths, 261 typed leaves 260 in the field but 259
// in the symbol.
TEST_F(SettingsPageTest, FieldsTakeTheirLimitAndPathsKeepOneCharacterLess) {
    open();
    fillIn(501, QString(41, 'a'));
    EXPECT_EQ(value("author"), std::string(40, 'a'));
    fillIn(503, "12345678901");
    EXPECT_EQ(value("years"), "1234567890");
    fillIn(509, QString(261, 'o'));
    EXPECT_EQ(dialog->itemText(509), std::string(260, 'o')) << "the field holds 260";
    EXPECT_EQ(value("outputpath"), std::string(259, 'o')) << "the symbol keeps 259";
}

// Clicking 504 twice stores the pair both times, compiler before runtime library. An unchanged
// entry count at the end shows that each click replaces the pair instead of adding entries.
TEST_F(SettingsPageTest, EveryCompilerClickStoresItsPairAgain) {
    open();
    const std::uint32_t count = state->AppSymbolTable->queryCount(state->AppEnvironment.get());
    const std::pair<int, Stores> clicks[] = {
        {504, {{"compiler", "kelvocc201"}, {"runtimelib", "KELVORTS.LIB"}}},
        {504, {{"compiler", "kelvocc201"}, {"runtimelib", "KELVORTS.LIB"}}},
        {505, {{"compiler", "tamsincc300"}, {"runtimelib", "TAMSRT30.LIB"}}},
    };
    for (const auto& [id, expected] : clicks) {
        symbols->stores.clear();
        QTest::mouseClick(dialog->radioButton(id), Qt::LeftButton);
        EXPECT_EQ(symbols->storesOf({"compiler", "runtimelib"}), expected) << id;
        EXPECT_TRUE(dialog->isChecked(id));
    }
    EXPECT_EQ(state->AppSymbolTable->queryCount(state->AppEnvironment.get()), count) << "one entry of each";
}

// A round trip. Forty capital A's sit exactly at the limit and survive, an empty output path stays
// empty, and typed years are dropped in favour of the clock. The capitalised compiler text is
// written back as read, so 505 is checked again.
TEST_F(SettingsPageTest, WhatIsSavedIsWhatTheNextStartShows) {
    writeProfile("Compiler", "KELVOCC201");
    open();
    fillIn(501, QString(40, 'A'));
    fillIn(509, "");
    fillIn(503, "1995-1996");
    for (const auto& [key, text] : SettingsToSave(GenerationContextOf(*state))) writeProfile(key, text);

    reopen();
    EXPECT_EQ(dialog->itemText(501), std::string(40, 'A'));
    EXPECT_EQ(dialog->itemText(509), "");
    EXPECT_EQ(dialog->itemText(503), testing_support::YearFromClock()) << "the year(s) are not saved";
    EXPECT_EQ(value("compiler"), "KELVOCC201") << "written back as it was read";
    EXPECT_TRUE(dialog->isChecked(505));
}

}  // namespace
}  // namespace pages_test
