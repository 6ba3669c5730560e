// `list`: the catalogue's templates, plain and in full, and catalogues that cannot be listed.
#include "cli/cli_fixture.h"

namespace cli_testing {
namespace {

using ListTest = CliTest;

// Two templates: the first with parents, a Text line and two File pairs, the second with only a
// description and one File pair; the blank line and the Symbol line between them do not appear in
// any listing.
void WriteTwoTemplates(const fs::path& catalogue) {
    testing_support::WriteBytes(catalogue, std::string(Header) + CrlfLines({
                                               "Template: simple",
                                               "Description: Simple part",
                                               "ParentClass: BasePart",
                                               "ParentFileName: basepart",
                                               "Text: A part that draws its own content.",
                                               "File: simple\\part.src %%filename%%.src",
                                               "File: simple\\part.idl %%filename%%.idl",
                                               "",
                                               "Symbol: greeting Hello world",
                                               "Template: container",
                                               "Description: Container part",
                                               "File: container\\part.src %%filename%%.src",
                                           }));
}

// Each line of the short listing is the index, a tab and the description, in catalogue order.
TEST_F(ListTest, ListsIndexAndDescriptionOneALine) {
    WriteTwoTemplates(catalogue());
    ProgramRun result = runWithCatalogue({"list"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, "0\tSimple part\n1\tContainer part\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(ListTest, LongListingAddsParentsTextAndFilePairs) {
    WriteTwoTemplates(catalogue());
    ProgramRun result = runWithCatalogue({"list", "--long"});
    EXPECT_EQ(result.exitStatus, 0);
    // Every template in the long listing repeats the catalogue it came from.
    const std::string named = "\tCatalogue: " + catalogue().string() + "\n";
    // Fields a template lacks still get their line, empty after the colon, as the container
    // template shows.
    EXPECT_EQ(result.out,
              "0\tSimple part\n" + named +
              "\tParentClass: BasePart\n"
              "\tParentFileName: basepart\n"
              "\tText: A part that draws its own content.\n"
              "\tFile: simple\\part.src %%filename%%.src\n"
              "\tFile: simple\\part.idl %%filename%%.idl\n"
              "1\tContainer part\n" + named +
              "\tParentClass:\n"
              "\tParentFileName:\n"
              "\tText:\n"
              "\tFile: container\\part.src %%filename%%.src\n");
}

// Control characters in a catalogue reach neither the terminal nor the tab-separated
// fields raw.
TEST_F(ListTest, ControlCharactersArePrintedEscaped) {
    // The escape sequence, the bell and the tabs inside fields come out as \x and two hex digits,
    // so the only raw tabs left in the output are separators.
    writeCatalogue({"Template: t", "Description: red \x1b[31mtext\x07", "Text: one\ttab",
                    "File: simple\\part.src a\tb.src"});
    ProgramRun result = runWithCatalogue({"list", "--long"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out,
              "0\tred \\x1b[31mtext\\x07\n"
              "\tCatalogue: " + catalogue().string() + "\n"
              "\tParentClass:\n"
              "\tParentFileName:\n"
              "\tText: one\\x09tab\n"
              "\tFile: simple\\part.src a\\x09b.src\n");
}

// A catalogue with a header and no templates is valid: status 0 and nothing printed.
TEST_F(ListTest, EmptyCatalogueListsNothing) {
    writeCatalogue({});
    ProgramRun result = runWithCatalogue({"list"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
}

TEST_F(ListTest, BadHeaderIsTheCataloguesOwnMessage) {
    testing_support::WriteBytes(catalogue(), "ToolName: Dravon Quorvel \r\nFileType: Template Definition File\r\n");
    ProgramRun result = runWithCatalogue({"list"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quorvel-gen: Error: " + catalogue().string() +
                              ":1: Template file (QUORVEL.DAT) contains invalid content. (expected \"ToolName: "
                              "Dravon Quorvel\"; the line ends in blanks, which count as part of the value)\n");
}

// Without --catalogue the program looks for QUORVEL.DAT in its own directory, which is why the
// staged program is copied into bin.
TEST_F(ListTest, DefaultCatalogueLiesBesideTheProgramAndIsNeverCreated) {
    // A copy of the program in a folder of its own, as an installation has it.
    const fs::path bin = sandbox.path() / "bin";
    fs::create_directories(bin);
    fs::copy_file(StagedProgram, bin / "quorvel-gen");

    // Both list and check report the missing catalogue with the system's reason and status 1, and
    // neither creates the file.
    for (const char* command : {"list", "check"}) {
        ProgramRun missing = runProgram(bin / "quorvel-gen", {command});
        EXPECT_EQ(missing.exitStatus, 1) << command;
        EXPECT_EQ(missing.err, "quorvel-gen: " + (bin / "QUORVEL.DAT").string() + ": No such file or directory\n")
            << command;
        EXPECT_FALSE(fs::exists(bin / "QUORVEL.DAT")) << command;
    }

    // Once the catalogue is written beside the copy, the same command lists it.
    WriteTwoTemplates(bin / "QUORVEL.DAT");
    ProgramRun found = runProgram(bin / "quorvel-gen", {"list"});
    EXPECT_EQ(found.exitStatus, 0) << found.err;
    EXPECT_EQ(found.out, "0\tSimple part\n1\tContainer part\n");
}

}  // namespace
}  // namespace cli_testing
