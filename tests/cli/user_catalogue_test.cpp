// The user's own catalogue beside the installed one: which templates each command sees,
// in which order, where their files come from, and what a broken or crowded one costs.
#include "cli/cli_fixture.h"
#include "support/row_name.h"

#include <algorithm>
#include <map>

namespace cli_testing {
namespace {

using testing_support::ReadBytes;
using testing_support::WriteBytes;

// A catalogue of count templates "NAME 0", "NAME 1", ..., each with one file pair.
std::string Templates(std::string_view name, std::size_t count, std::string_view file = "t\\a.src a.out") {
    std::string text = Header;
    for (std::size_t i = 0; i < count; ++i)
        text += "Template: t\r\nDescription: " + std::string(name) + " " + std::to_string(i) + "\r\nFile: " +
                std::string(file) + "\r\n";
    return text;
}

struct Layout {
    const char* name;
    std::string installed;
    std::optional<std::string> user;  // none: the user has no catalogue
    std::string list;                 // how `list` ends
    long lines;                       // how many lines it has
    std::string complaint;            // a part of standard error; empty: nothing there
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

class UserCatalogueTest : public CliTest, public testing::WithParamInterface<Layout> {
protected:
    UserCatalogueTest() {
        // The program finds its catalogue beside itself: a copy of it in the sandbox's
        // installation folder reads that one.
        fs::create_directories(install());
        fs::copy_file(StagedProgram, program());
        WriteBytes(install() / "t" / "a.src", "installed %%partname%%\n");
        WriteBytes(userFolder() / "t" / "a.src", "user's %%partname%%\n");
    }

    fs::path program() const { return install() / "quorvel-gen"; }
    fs::path userFolder() const { return home() / ".local" / "share" / "quorvel"; }
    ProgramRun runInstalled(const std::vector<std::string>& arguments) const { return runProgram(program(), arguments); }
};

TEST_P(UserCatalogueTest, ListShowsTheInstalledTemplatesThenTheUsers) {
    const Layout& layout = GetParam();
    WriteBytes(catalogue(), layout.installed);
    if (layout.user) WriteBytes(userFolder() / "QUORVEL.DAT", *layout.user);
    ProgramRun listed = runInstalled({"list"});
    EXPECT_EQ(listed.exitStatus, 0) << listed.err;
    // A list of tens of thousands is compared by its end, and only that is shown.
    const std::size_t shown = std::min(listed.out.size(), layout.list.size() + 40);
    EXPECT_TRUE(listed.out.ends_with(layout.list)) << listed.out.substr(listed.out.size() - shown);
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), layout.lines);
    if (layout.complaint.empty()) {
        EXPECT_EQ(listed.err, "");
    } else {
        EXPECT_NE(listed.err.find(layout.complaint), std::string::npos) << listed.err;
    }
    // A missing user catalogue stays missing.
    if (!layout.user) {
        EXPECT_FALSE(fs::exists(userFolder() / "QUORVEL.DAT"));
    }
}

const std::string TwoInstalled = Templates("Installed", 2);

INSTANTIATE_TEST_SUITE_P(
    Layouts, UserCatalogueTest,
    testing::Values(
        Layout{"installed only", TwoInstalled, std::nullopt, "0\tInstalled 0\n1\tInstalled 1\n", 2, ""},
        Layout{"with a user catalogue", TwoInstalled, Templates("Mine", 1),
               "0\tInstalled 0\n1\tInstalled 1\n2\tMine 0\n", 3, ""},
        Layout{"with a broken user catalogue", TwoInstalled, "ToolName: Something else\r\n" + Templates("Mine", 1),
               "0\tInstalled 0\n1\tInstalled 1\n", 2, "/.local/share/quorvel/QUORVEL.DAT:1: "},
        Layout{"a user template with an installed template's description", TwoInstalled, Templates("Installed", 1),
               "0\tInstalled 0\n1\tInstalled 1\n2\tInstalled 0\n", 3, ""},
        Layout{"more than 65535 templates in all", Templates("Installed", 65530), Templates("Mine", 10),
               "65529\tInstalled 65529\n65530\tMine 0\n65531\tMine 1\n65532\tMine 2\n65533\tMine 3\n65534\tMine 4\n",
               65535, "/.local/share/quorvel/QUORVEL.DAT:19: "}),
    testing_support::ByRowName());

class UserTemplateTest : public UserCatalogueTest {};

TEST_F(UserTemplateTest, AUserTemplateGeneratesFromFilesBesideItsCatalogueAndRecordsIt) {
    WriteBytes(catalogue(), TwoInstalled);
    WriteBytes(userFolder() / "QUORVEL.DAT", Templates("Mine", 1));
    ProgramRun made = runInstalled(Concat(Concat({"generate", "--template", "Mine 0"}, PartArguments()),
                                          {"--output", output().string()}));
    EXPECT_EQ(made.exitStatus, 0) << made.err;
    EXPECT_EQ(ReadBytes(output() / "mypart" / "a.out"), "user's MyPart\n");
    const std::string record = ReadBytes(output() / "mypart" / ".quorvel" / "record");
    EXPECT_NE(record.find("Catalogue: " + (userFolder() / "QUORVEL.DAT").string() + "\n"), std::string::npos) << record;

    // The long listing says where each template comes from.
    ProgramRun listed = runInstalled({"list", "--long"});
    EXPECT_NE(listed.out.find("2\tMine 0\n\tCatalogue: " + (userFolder() / "QUORVEL.DAT").string() + "\n"),
              std::string::npos)
        << listed.out;

    // An update of it finds its template again, in the user's catalogue.
    WriteBytes(userFolder() / "t" / "a.src", "user's %%partname%%, better\n");
    ProgramRun updated = runInstalled({"update", (output() / "mypart").string()});
    EXPECT_EQ(updated.exitStatus, 0) << updated.err;
    EXPECT_EQ(updated.out, "updated\ta.out\n");

    // --catalogue means that catalogue alone.
    ProgramRun alone = runInstalled({"--catalogue", catalogue().string(), "list"});
    EXPECT_EQ(alone.out, "0\tInstalled 0\n1\tInstalled 1\n");
}

TEST_F(UserTemplateTest, ADescriptionInBothIsAmbiguousByNameButNotByIndex) {
    WriteBytes(catalogue(), TwoInstalled);
    WriteBytes(userFolder() / "QUORVEL.DAT", Templates("Installed", 1));
    ProgramRun named = runInstalled(Concat(Concat({"generate", "--template", "Installed 0"}, PartArguments()),
                                           {"--output", output().string()}));
    EXPECT_EQ(named.exitStatus, 64);
    ProgramRun indexed = runInstalled(Concat(Concat({"generate", "--template", "2"}, PartArguments()),
                                             {"--output", output().string()}));
    EXPECT_EQ(indexed.exitStatus, 0) << indexed.err;
    EXPECT_EQ(ReadBytes(output() / "mypart" / "a.out"), "user's MyPart\n");
}

}  // namespace
}  // namespace cli_testing
