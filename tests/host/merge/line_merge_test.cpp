/*
 * Checks host::MergeLines, a three-way line merge of base, yours and theirs whose result tests
 * true on success and holds a kind (Clean, Conflicts or Binary), the merged bytes and a conflict
 * count. The table rows pin down exact output: clean merges of separate changes, conflict blocks
 * with labelled markers, line-end styles kept per line and applied to markers, and old marker text
 * treated as plain lines. Inputs holding a NUL give Binary with no merged text. Separate tests
 * cover empty and unusual labels and a large input with thousands of conflicts.
 */
#include "host/merge/line_merge.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Kind = host::LineMerge::Kind;

// These labels follow "<<<<<<< " and ">>>>>>> " in the expected conflict blocks.
constexpr const char* kYours = "on disk";
constexpr const char* kTheirs = "template 2";

// Kinds are compared as names with EXPECT_STREQ, so a failure prints a readable kind; "?" covers
// any value outside the three listed.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Clean: return "Clean";
        case Kind::Conflicts: return "Conflicts";
        case Kind::Binary: return "Binary";
    }
    return "?";
}

// One table row: the three inputs, then the kind, exact merged bytes and conflict count expected.
// PrintTo shows only the name, so gtest does not dump the long strings.
struct MergeRow {
    const char* name;
    std::string base;
    std::string yours;
    std::string theirs;
    Kind kind;
    std::string merged;
    unsigned conflicts;
    friend void PrintTo(const MergeRow& row, std::ostream* out) { *out << row.name; }
};

class LineMergeTable : public testing::TestWithParam<MergeRow> {};

// Success is asserted first because the kind, text and count are read only through a successful
// result.
TEST_P(LineMergeTable, GivesTheExpectedBytes) {
    const MergeRow& row = GetParam();
    auto result = host::MergeLines(row.base, row.yours, row.theirs, kYours, kTheirs);
    ASSERT_TRUE(result) << result.describe();
    EXPECT_STREQ(KindName(result->kind), KindName(row.kind));
    EXPECT_EQ(result->merged, row.merged);
    EXPECT_EQ(result->conflicts, row.conflicts);
}

INSTANTIATE_TEST_SUITE_P(
    Merge, LineMergeTable,
    testing::Values(
        MergeRow{"only yours changed", "a\nb\nc\n", "a\nB\nc\nd\n", "a\nb\nc\n", Kind::Clean, "a\nB\nc\nd\n", 0},
        MergeRow{"only theirs changed", "a\nb\nc\n", "a\nb\nc\n", "x\na\nc\n", Kind::Clean, "x\na\nc\n", 0},
        MergeRow{"both changed in different places", "1\n2\n3\n4\n5\n", "Y\n2\n3\n4\n5\n", "1\n2\n3\n4\nT\n",
                 Kind::Clean, "Y\n2\n3\n4\nT\n", 0},
        MergeRow{"one deletes while the other adds elsewhere", "1\n2\n3\n4\n5\n", "1\n3\n4\n5\n", "1\n2\n3\n4\n5\n6\n",
                 Kind::Clean, "1\n3\n4\n5\n6\n", 0},
        MergeRow{"identical changes on both sides", "a\nb\nc\n", "a\nX\nc\nd\n", "a\nX\nc\nd\n", Kind::Clean,
                 "a\nX\nc\nd\n", 0},
        MergeRow{"overlapping changes", "a\nb\nc\n", "a\nmine\nc\n", "a\nnew\nc\n", Kind::Conflicts,
                 "a\n<<<<<<< on disk\nmine\n=======\nnew\n>>>>>>> template 2\nc\n", 1},
        MergeRow{"deletion against a change", "a\nb\nc\n", "a\nc\n", "a\nB\nc\n", Kind::Conflicts,
                 "a\n<<<<<<< on disk\n=======\nB\n>>>>>>> template 2\nc\n", 1},
        MergeRow{"two conflicts far apart", "1\n2\n3\n4\n5\n6\n7\n8\n9\n", "1\nA\n3\n4\n5\n6\n7\nC\n9\n",
                 "1\nB\n3\n4\n5\n6\n7\nD\n9\n", Kind::Conflicts,
                 "1\n<<<<<<< on disk\nA\n=======\nB\n>>>>>>> template 2\n3\n4\n5\n6\n7\n"
                 "<<<<<<< on disk\nC\n=======\nD\n>>>>>>> template 2\n9\n",
                 2},
        MergeRow{"a CRLF file stays CRLF", "a\r\nb\r\nc\r\nd\r\n", "A\r\nb\r\nc\r\nd\r\n", "a\r\nb\r\nc\r\nD\r\n",
                 Kind::Clean, "A\r\nb\r\nc\r\nD\r\n", 0},
        MergeRow{"CRLF conflict markers", "a\r\nb\r\nc\r\n", "a\r\nmine\r\nc\r\n", "a\r\nnew\r\nc\r\n",
                 Kind::Conflicts, "a\r\n<<<<<<< on disk\r\nmine\r\n=======\r\nnew\r\n>>>>>>> template 2\r\nc\r\n", 1},
        // libgit2 cannot see the line end style in an empty base and writes LF markers.
        MergeRow{"CRLF markers when both sides add to an empty base", "", "x\r\ny\r\n", "x\r\nz\r\n",
                 Kind::Conflicts, "x\r\n<<<<<<< on disk\r\ny\r\n=======\r\nz\r\n>>>>>>> template 2\r\n", 1},
        MergeRow{"CRLF conflict on a last line without a line end", "", "x\r\ny", "x\r\nz", Kind::Conflicts,
                 "x\r\n<<<<<<< on disk\r\ny\r\n=======\r\nz\r\n>>>>>>> template 2\r\n", 1},
        MergeRow{"mixed line ends are kept line by line", "a\r\nb\nc\r\n", "a\r\nB\nc\r\n", "a\r\nb\nc\r\nd\n",
                 Kind::Clean, "a\r\nB\nc\r\nd\n", 0},
        MergeRow{"last line without a line end is kept", "a\nb\nc", "A\nb\nc", "a\nb\nC", Kind::Clean, "A\nb\nC", 0},
        MergeRow{"one line without a line end, in conflict", "b", "mine", "new", Kind::Conflicts,
                 "<<<<<<< on disk\nmine\n=======\nnew\n>>>>>>> template 2\n", 1},
        MergeRow{"empty base, both add the same", "", "x\ny\n", "x\ny\n", Kind::Clean, "x\ny\n", 0},
        MergeRow{"empty base, both add different text", "", "x\n", "y\n", Kind::Conflicts,
                 "<<<<<<< on disk\nx\n=======\ny\n>>>>>>> template 2\n", 1},
        MergeRow{"empty base, one side adds", "", "", "new\n", Kind::Clean, "new\n", 0},
        MergeRow{"all empty", "", "", "", Kind::Clean, "", 0},
        MergeRow{"yours emptied the file", "a\nb\n", "", "a\nb\n", Kind::Clean, "", 0},
        // An earlier conflict left unresolved in the file is text, not a conflict of this merge.
        MergeRow{"text that already holds conflict markers",
                 "top\n1\n2\n3\nend\n",
                 "top\n<<<<<<< old\nx\n=======\ny\n>>>>>>> older\n1\n2\n3\nend\n",
                 "top\n1\n2\n3\nEND\n", Kind::Clean,
                 "top\n<<<<<<< old\nx\n=======\ny\n>>>>>>> older\n1\n2\n3\nEND\n", 0},
        MergeRow{"old markers beside a new conflict", "top\n1\n2\n3\nend\n",
                 "top\n<<<<<<< old\nx\n=======\ny\n>>>>>>> older\n1\n2\n3\nmine\n", "top\n1\n2\n3\nnew\n",
                 Kind::Conflicts,
                 "top\n<<<<<<< old\nx\n=======\ny\n>>>>>>> older\n1\n2\n3\n"
                 "<<<<<<< on disk\nmine\n=======\nnew\n>>>>>>> template 2\n",
                 1},
        MergeRow{"conflicting lines that look like markers", "a\nb\nc\n", "a\n=======\n<<<<<<< x\nc\n",
                 "a\n>>>>>>> y\n========\nc\n", Kind::Conflicts,
                 "a\n<<<<<<< on disk\n=======\n<<<<<<< x\n=======\n>>>>>>> y\n========\n>>>>>>> template 2\nc\n", 1}),
    testing_support::ByRowName());

// Only the inputs are listed, because every binary row expects the same outcome.
struct BinaryRow {
    const char* name;
    std::string base;
    std::string yours;
    std::string theirs;
    friend void PrintTo(const BinaryRow& row, std::ostream* out) { *out << row.name; }
};

class LineMergeBinary : public testing::TestWithParam<BinaryRow> {};

// Binary is still a successful result, but it carries no merged text and zero conflicts.
TEST_P(LineMergeBinary, IsNotMerged) {
    const BinaryRow& row = GetParam();
    auto result = host::MergeLines(row.base, row.yours, row.theirs, kYours, kTheirs);
    ASSERT_TRUE(result) << result.describe();
    EXPECT_STREQ(KindName(result->kind), "Binary");
    EXPECT_EQ(result->merged, "");
    EXPECT_EQ(result->conflicts, 0u);
}

// The length is given explicitly because the literal holds a NUL; without it the string would stop
// at "a\n".
const std::string kWithNul("a\n\0b\n", 5);

INSTANTIATE_TEST_SUITE_P(
    Merge, LineMergeBinary,
    testing::Values(BinaryRow{"NUL in base", kWithNul, "a\n", "a\n"},
                    BinaryRow{"NUL in yours", "a\n", kWithNul, "a\nb\n"},
                    BinaryRow{"NUL in theirs", "a\n", "a\nb\n", kWithNul},
                    BinaryRow{"NUL on every side alike", kWithNul, kWithNul, kWithNul}),
    testing_support::ByRowName());

// With empty labels the markers are just the seven characters, with no trailing space.
TEST(LineMerge, EmptyLabelsLeaveTheMarkersBare) {
    auto result = host::MergeLines("a\n", "b\n", "c\n", "", "");
    ASSERT_TRUE(result) << result.describe();
    EXPECT_EQ(result->merged, "<<<<<<<\nb\n=======\nc\n>>>>>>>\n");
}

// The labels are copied verbatim, even when they contain marker text or a tab, and they do not
// change the conflict count of 1.
TEST(LineMerge, LabelsAreWrittenAsGiven) {
    auto result = host::MergeLines("a\n", "b\n", "c\n", "mine: ======= <<<", "theirs\tv2");
    ASSERT_TRUE(result) << result.describe();
    EXPECT_EQ(result->merged, "<<<<<<< mine: ======= <<<\nb\n=======\nc\n>>>>>>> theirs\tv2\n");
    EXPECT_EQ(result->conflicts, 1u);
}

// Many lines, and conflicts counted one by one however many there are.
TEST(LineMerge, LargeInputsMergeAndCountEveryConflict) {
    constexpr int kLines = 200000;
    constexpr int kStride = 100;
    std::string base, yours, theirs, expected;
    unsigned expectedConflicts = 0;
    for (int i = 0; i < kLines; ++i) {
        std::string line = "line " + std::to_string(i) + "\r\n";
        base += line;
        if (i % kStride == 50) {
            yours += "yours " + std::to_string(i) + "\r\n";
            theirs += "theirs " + std::to_string(i) + "\r\n";
            expected += "<<<<<<< on disk\r\nyours " + std::to_string(i) + "\r\n=======\r\ntheirs " + std::to_string(i) +
                        "\r\n>>>>>>> template 2\r\n";
            ++expectedConflicts;
        } else if (i % kStride == 10) {
            yours += "changed " + line;
            theirs += line;
            expected += "changed " + line;
        } else if (i % kStride == 90) {
            yours += line;
            theirs += "new " + line;
            expected += "new " + line;
        } else {
            yours += line;
            theirs += line;
            expected += line;
        }
    }
    auto result = host::MergeLines(base, yours, theirs, kYours, kTheirs);
    ASSERT_TRUE(result) << result.describe();
    EXPECT_STREQ(KindName(result->kind), "Conflicts");
    EXPECT_EQ(result->conflicts, expectedConflicts);
    // EXPECT_TRUE on == keeps a failure from printing two strings of several megabytes.
    EXPECT_TRUE(result->merged == expected) << "merged text differs from the expected one";
}

}  // namespace
