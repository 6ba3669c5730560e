// `update DIR` and `generate --on-edit`: the template's changes brought into a component
// the user has edited, told a line per file, with the exit status scripts rely on.
#include "cli/cli_fixture.h"

#include <map>

namespace cli_testing {
namespace {

using testing_support::ReadBytes;
using testing_support::WriteBytes;

// Every file below the folder, the record folder included, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path());
    return files;
}

class UpdateTest : public CliTest {
protected:
    UpdateTest() {
        writeTemplate("t/a.src", "// %%partname%%\r\nint a1;\r\nint a2;\r\nint a3;\r\nint a4;\r\n");
        writeTemplate("t/b.src", "int b1;\nint b2;\nint b3;\n");
        writeTemplate("t/c.src", "// %%partname%% notes\n");
        writeCatalogue({"Template: t", "Description: T", "File: t\\a.src a.out", "File: t\\b.src b.out",
                        "File: t\\c.src %%partname%%.txt"});
        ProgramRun made = generate({});
        EXPECT_EQ(made.exitStatus, 0) << made.err;
    }

    ProgramRun generate(const std::vector<std::string>& more) const {
        return runWithCatalogue(
            Concat(Concat(Concat({"generate", "--template", "0"}, PartArguments()), {"--output", output().string()}),
                   more));
    }
    ProgramRun update(const std::vector<std::string>& more = {}) const {
        return run(Concat({"update", component().string()}, more));
    }
    fs::path component() const { return output() / "mypart"; }
    std::string file(std::string_view name) const { return ReadBytes(component() / name); }
};

TEST_F(UpdateTest, EditsAndTemplateChangesMeetInOneReport) {
    // The user adds at the end of a.out and changes b.out's middle line; the template
    // changes a's first lines and b's middle line too.
    WriteBytes(component() / "a.out", file("a.out") + "int mine;\r\n");
    WriteBytes(component() / "b.out", "int b1;\nint yours;\nint b3;\n");
    writeTemplate("t/a.src", "// %%partname%%, better\r\nint a1;\r\nint a2;\r\nint a3;\r\nint a4;\r\n");
    writeTemplate("t/b.src", "int b1;\nint theirs;\nint b3;\n");
    writeTemplate("t/c.src", "// %%partname%% notes, more\n");

    ProgramRun result = update();
    EXPECT_EQ(result.exitStatus, 3) << result.err;
    EXPECT_EQ(result.out, "merged\ta.out\nconflict\tb.out\t1 conflict\nupdated\tMyPart.txt\n");
    EXPECT_EQ(file("a.out"), "// MyPart, better\r\nint a1;\r\nint a2;\r\nint a3;\r\nint a4;\r\nint mine;\r\n");
    EXPECT_EQ(file("b.out"),
              "int b1;\n<<<<<<< your edit\nint yours;\n=======\nint theirs;\n>>>>>>> the template\nint b3;\n");
    EXPECT_EQ(file("MyPart.txt"), "// MyPart notes, more\n");

    // Run again, nothing new: nothing is written, and the conflict is still there to resolve.
    const auto before = Snapshot(component());
    ProgramRun again = update();
    EXPECT_EQ(again.exitStatus, 3);
    EXPECT_EQ(again.out, "kept\ta.out\nconflict\tb.out\tits conflict markers from an earlier update are still there\n");
    EXPECT_EQ(Snapshot(component()), before);

    // Resolved, the component is clean; status agrees.
    WriteBytes(component() / "b.out", "int b1;\nint theirs;\nint yours;\nint b3;\n");
    EXPECT_EQ(update().exitStatus, 0);
    ProgramRun status = run({"status", component().string()});
    EXPECT_EQ(status.out, "template\tin step\nedited\ta.out\nedited\tb.out\nin step\tMyPart.txt\n");
}

TEST_F(UpdateTest, DryRunWithDiffShowsWhatWouldChangeAndWritesNothing) {
    writeTemplate("t/b.src", "int b1;\nint theirs;\nint b3;\n");
    const auto before = Snapshot(component());
    ProgramRun result = update({"--dry-run", "--diff"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "updated\tb.out\n"
                          "diff --git a/b.out b/b.out\n"
                          "--- a/b.out\n"
                          "+++ b/b.out\n"
                          "@@ -1,3 +1,3 @@\n"
                          " int b1;\n"
                          "-int b2;\n"
                          "+int theirs;\n"
                          " int b3;\n");
    EXPECT_EQ(Snapshot(component()), before);
}

TEST_F(UpdateTest, DeletedDroppedAndAddedFilesFollowTheUserAndTheTemplate) {
    fs::remove(component() / "a.out");
    WriteBytes(component() / "MyPart.txt", "// my own notes\n");
    writeTemplate("t/d.src", "int d;\n");
    // b.out and the notes leave the template; d.out comes in.
    writeCatalogue({"Template: t", "Description: T", "File: t\\a.src a.out", "File: t\\d.src d.out"});
    ProgramRun result = update();
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "deleted by you\ta.out\nadded\td.out\nremoved\tb.out\n"
                          "kept\tMyPart.txt\tno longer in the template, kept as you edited it\n");
    EXPECT_FALSE(fs::exists(component() / "a.out"));
    EXPECT_FALSE(fs::exists(component() / "b.out"));
    EXPECT_EQ(file("d.out"), "int d;\n");
    EXPECT_EQ(file("MyPart.txt"), "// my own notes\n");
    EXPECT_EQ(update().out, "deleted by you\ta.out\n") << "a deleted file stays deleted";
}

// An answer changed with --set reaches every file it is used in; a file whose name it is
// part of moves to its new name, unless the user edited it under the old one.
TEST_F(UpdateTest, AnAnswerChangedWithSetRenamesTheFilesItNames) {
    ProgramRun result = update({"--set", "partname=Clock"});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "updated\ta.out\nadded\tClock.txt\nremoved\tMyPart.txt\n");
    EXPECT_EQ(file("Clock.txt"), "// Clock notes\n");
    EXPECT_FALSE(fs::exists(component() / "MyPart.txt"));
    // The new answer is the record's now.
    EXPECT_EQ(update().out, "");
}

TEST_F(UpdateTest, ADirectoryWithoutARecordIsRefused) {
    ProgramRun result = run({"update", output().string()});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "quorvel-gen: " + output().string() +
                              ": no record of a generated component (No such file or directory)\n");
}

TEST_F(UpdateTest, GenerateStopsBeforeEditedFilesUnlessToldToMergeOrReplace) {
    WriteBytes(component() / "a.out", file("a.out") + "int mine;\r\n");
    fs::remove(component() / "b.out");
    const auto before = Snapshot(component());
    ProgramRun stopped = generate({});
    EXPECT_EQ(stopped.exitStatus, 2);
    EXPECT_EQ(stopped.out, "");
    const std::string named = (component() / "a.out").string();
    EXPECT_NE(stopped.err.find("quorvel-gen: " + named + ": edited since it was generated\n"), std::string::npos)
        << stopped.err;
    EXPECT_NE(stopped.err.find((component() / "b.out").string() + ": deleted since it was generated\n"),
              std::string::npos)
        << stopped.err;
    EXPECT_EQ(Snapshot(component()), before);

    ProgramRun merged = generate({"--on-edit", "merge"});
    EXPECT_EQ(merged.exitStatus, 0) << merged.err;
    EXPECT_EQ(merged.out, "kept\ta.out\ndeleted by you\tb.out\n");
    EXPECT_EQ(Snapshot(component()), before);

    ProgramRun replaced = generate({"--on-edit=replace"});
    EXPECT_EQ(replaced.exitStatus, 0) << replaced.err;
    const std::string told = "your versions of the changed files are in ";
    ASSERT_TRUE(replaced.out.starts_with(told)) << replaced.out;
    const fs::path kept = replaced.out.substr(told.size(), replaced.out.size() - told.size() - 1);
    EXPECT_EQ(kept.parent_path(), component() / ".quorvel");
    EXPECT_EQ(ReadBytes(kept / "a.out"), before.at("a.out"));
    EXPECT_EQ(file("a.out"), "// MyPart\r\nint a1;\r\nint a2;\r\nint a3;\r\nint a4;\r\n");
    EXPECT_EQ(file("b.out"), "int b1;\nint b2;\nint b3;\n");
}

}  // namespace
}  // namespace cli_testing
