// `status DIR`: a component against its record and its template, a line each.
#include "cli/cli_fixture.h"

namespace cli_testing {
namespace {

using testing_support::ReadBytes;
using testing_support::WriteBytes;

class StatusTest : public CliTest {
protected:
    StatusTest() {
        writeTemplate("simple/a.src", "// %%partname%%\r\nint a;\r\n");
        writeTemplate("simple/b.src", "int b;\n");
        writeCatalogue({"Template: t", "Description: T", "File: simple\\a.src a.out", "File: simple\\b.src b.out"});
        // The template is chosen by index 0, the only one in the catalogue. The constructor uses
        // EXPECT, not ASSERT, so a failed generation still lets the test body run and fail on its
        // own checks.
        ProgramRun made = runWithCatalogue(Concat(Concat({"generate", "--template", "0"}, PartArguments()),
                                                  {"--output", output().string()}));
        EXPECT_EQ(made.exitStatus, 0) << made.err;
    }

    // status takes exactly one argument, the component directory, and reports on standard output.
    ProgramRun status() const { return run({"status", component().string()}); }
    fs::path component() const { return output() / "mypart"; }
};

TEST_F(StatusTest, AComponentAsGeneratedIsInStep) {
    ProgramRun result = status();
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // The first line gives the template's state; then there is one tab-separated "state<TAB>file"
    // line per file, in the catalogue's File order.
    EXPECT_EQ(result.out, "template\tin step\nin step\ta.out\nin step\tb.out\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(StatusTest, EditsDeletionsConflictsAndATemplateChangeAreEachReported) {
    // Appending keeps the CRLF style of the file. Any difference from the record, whether an edit
    // or a deletion, turns the exit status from 0 to 3.
    WriteBytes(component() / "a.out", ReadBytes(component() / "a.out") + "int mine;\r\n");
    fs::remove(component() / "b.out");
    ProgramRun edited = status();
    EXPECT_EQ(edited.exitStatus, 3);
    EXPECT_EQ(edited.out, "template\tin step\nedited\ta.out\ndeleted\tb.out\n");

    // A recreated b.out holding conflict markers counts as edited and gets a third field.
    // Rewriting the template source after generation changes the template line, while the file
    // lines still compare the component against its record.
    WriteBytes(component() / "b.out", "<<<<<<< your edit\nint b2;\n=======\nint b3;\n>>>>>>> the template\n");
    writeTemplate("simple/a.src", "// %%partname%%, improved\r\nint a;\r\n");
    ProgramRun changed = status();
    EXPECT_EQ(changed.exitStatus, 3);
    EXPECT_EQ(changed.out, "template\tthe template changed since the component was generated\nedited\ta.out\n"
                           "edited\tb.out\tconflict markers\n");
}

// output() is the parent of the component, so it holds no record. The refusal appends the system's
// reason in parentheses. With no directory at all it is a usage error, exit 64.
TEST_F(StatusTest, ADirectoryWithoutARecordIsRefusedWithTheReason) {
    ProgramRun result = run({"status", output().string()});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "quorvel-gen: " + output().string() +
                              ": no record of a generated component (No such file or directory)\n");
    EXPECT_EQ(run({"status"}).exitStatus, 64);
}

}  // namespace
}  // namespace cli_testing
