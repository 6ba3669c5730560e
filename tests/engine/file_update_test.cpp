// One file brought up to its template: which of base, yours and theirs wins, and what
// is written, for every way the user and the template can have changed it.
#include "engine/file_update.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace std::string_literals;
using Action = FileUpdate::Action;

// One row of the update table: the three sides in, and the decision and text expected out.
struct UpdateCase {
    const char* name;
    // nullopt means that side has no file at all, as opposed to an empty one.
    std::optional<std::string> base, yours, theirs;
    Action action;
    // Expected text to write. Rows leave it empty where nothing is written or the file is removed.
    std::string contents;
    // Number of conflict regions; only the text-conflict rows set it, each to one.
    unsigned conflicts = 0;
};

class FileUpdateTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(FileUpdateTest, DecidesAndWritesWhatKeepsEveryEdit) {
    const UpdateCase& c = GetParam();
    // Turns each side into a string_view over the case's own strings and keeps absence as nullopt.
    // The views stay valid because c outlives the call.
    auto view = [](const std::optional<std::string>& text) {
        return text ? std::optional<std::string_view>(*text) : std::nullopt;
    };
    host::Result<FileUpdate> update = DecideFileUpdate({view(c.base), view(c.yours), view(c.theirs)});
    // On failure, describe() puts the reason into the test output.
    ASSERT_TRUE(update) << update.describe();
    // Compared as report words for a readable message, and as integers so that two actions sharing
    // a word are still told apart.
    EXPECT_EQ(ReportWord(update->action), ReportWord(c.action));
    EXPECT_EQ(static_cast<int>(update->action), static_cast<int>(c.action));
    EXPECT_EQ(update->contents, c.contents);
    EXPECT_EQ(update->conflicts, c.conflicts);
}

// Shared base for the table. Overlap rows change line three on both sides, and merge rows change
// lines two and five apart. The binary rows use the s suffix so that their embedded zero byte
// stays in the string.
const std::string Base = "one\ntwo\nthree\nfour\nfive\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, FileUpdateTest,
    ::testing::Values(
        UpdateCase{"unchanged on both sides", Base, Base, Base, Action::Unchanged, ""},
        UpdateCase{"only the template changed", Base, Base, "one\ntwo\nTHREE\nfour\nfive\n", Action::Updated,
                   "one\ntwo\nTHREE\nfour\nfive\n"},
        UpdateCase{"only the user changed", Base, "one\nmine\nthree\nfour\nfive\n", Base, Action::KeptYours, ""},
        UpdateCase{"both made the same change", Base, "one\nsame\nthree\nfour\nfive\n", "one\nsame\nthree\nfour\nfive\n",
                   Action::Unchanged, ""},
        UpdateCase{"an edit apart from the template's change", Base, "one\nmine\nthree\nfour\nfive\n",
                   "one\ntwo\nthree\nfour\nTHEIRS\n", Action::Merged, "one\nmine\nthree\nfour\nTHEIRS\n"},
        UpdateCase{"overlapping edits", Base, "one\ntwo\nmine\nfour\nfive\n", "one\ntwo\ntheirs\nfour\nfive\n",
                   Action::Conflict,
                   "one\ntwo\n<<<<<<< your edit\nmine\n=======\ntheirs\n>>>>>>> the template\nfour\nfive\n", 1},
        UpdateCase{"deleted by the user", Base, std::nullopt, "one\ntwo\nTHREE\nfour\nfive\n", Action::DeletedByYou, ""},
        UpdateCase{"added by the template", std::nullopt, std::nullopt, "new\n", Action::Added, "new\n"},
        UpdateCase{"dropped by the template, untouched", Base, Base, std::nullopt, Action::Removed, ""},
        UpdateCase{"dropped by the template, edited", Base, "one\nmine\n", std::nullopt, Action::KeptEdited, ""},
        UpdateCase{"dropped by the template and deleted by the user", Base, std::nullopt, std::nullopt,
                   Action::Unchanged, ""},
        UpdateCase{"binary changed on both sides", "a\0b"s, "a\0mine"s, "a\0theirs"s, Action::BinaryConflict,
                   "a\0theirs"s},
        UpdateCase{"binary changed by the template only", "a\0b"s, "a\0b"s, "a\0theirs"s, Action::Updated,
                   "a\0theirs"s},
        UpdateCase{"a CRLF template changed apart from the user's edit", "one\r\ntwo\r\nthree\r\nfour\r\n",
                   "one\r\nmine\r\nthree\r\nfour\r\n", "one\r\ntwo\r\nthree\r\nFOUR\r\n", Action::Merged,
                   "one\r\nmine\r\nthree\r\nFOUR\r\n"},
        UpdateCase{"a file of that name the record does not know", std::nullopt, "mine\n", "theirs\n",
                   Action::Conflict, "<<<<<<< your edit\nmine\n=======\ntheirs\n>>>>>>> the template\n", 1}),
    testing_support::ByRowName());

// Pins which actions write and which need the user. KeptEdited needs attention yet writes nothing,
// Removed writes yet needs no attention, and Merged writes without needing attention.
TEST(FileUpdateTest, WhatIsWrittenAndWhatNeedsTheUser) {
    for (Action quiet : {Action::Unchanged, Action::KeptYours, Action::KeptEdited, Action::DeletedByYou})
        EXPECT_FALSE((FileUpdate{.action = quiet}.writes())) << ReportWord(quiet);
    for (Action writing : {Action::Updated, Action::Merged, Action::Conflict, Action::BinaryConflict, Action::Added,
                           Action::Removed})
        EXPECT_TRUE((FileUpdate{.action = writing}.writes())) << ReportWord(writing);
    for (Action attention : {Action::Conflict, Action::BinaryConflict, Action::KeptEdited})
        EXPECT_TRUE((FileUpdate{.action = attention}.needsAttention())) << ReportWord(attention);
    EXPECT_FALSE((FileUpdate{.action = Action::Merged}.needsAttention()));
}

}  // namespace
