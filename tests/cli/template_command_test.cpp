// `template new` and `template test`: a template made from a project gives the project
// back, every refusal writes nothing, and a template's Sample and Test lines try it out.
#include "cli/cli_fixture.h"
#include "support/row_name.h"

#include <unistd.h>

namespace cli_testing {
namespace {

using testing_support::FillPlaceholders;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

// The string is built with an explicit length, so its embedded null bytes stay in it. It also
// contains the text Gadget, yet the test expects the file to be copied unchanged, as binary, with
// no marker put in.
const std::string Binary("GIF89a\0Gadget\xff\x00", 15);

// Every test starts from a project holding a header, a source file, a CRLF text file, a binary,
// and a name with a space. It also has a build folder and a .git folder, each with one file.
class TemplateCommandTest : public CliTest {
protected:
    TemplateCommandTest() {
        // tmp() must exist before any run because runHere points TMPDIR at it. Later tests check
        // that it is left empty.
        fs::create_directories(tmp());
        // Gadget appears in three case forms and right beside "%" signs, so the test can see which
        // occurrences become markers.
        WriteBytes(project() / "Gadget.h",
                   "#ifndef GADGET_H\n#define GADGET_H\nclass Gadget { int gadgetCount; };\n"
                   "// 100%Gadget, Gadget% and GadgetGadget\n#endif\n");
        WriteBytes(project() / "gdg_main.cpp", "#include \"Gadget.h\"\nint main() { Gadget gdg; }");
        WriteBytes(project() / "notes.txt", CrlfLines({"Gadget notes", "GDG and gdg"}));
        WriteBytes(project() / "logo.bin", Binary);
        WriteBytes(project() / "read me.txt", "Read Gadget.h\n");
        // The build folder must be excluded by --exclude, as the refusal rows show. The .git
        // folder is left out of the template even though no argument names it.
        WriteBytes(project() / "build" / "gdg.o", "object");
        WriteBytes(project() / ".git" / "HEAD", "ref: refs/heads/main\n");
    }

    fs::path project() const { return sandbox.path() / "project"; }
    fs::path tmp() const { return sandbox.path() / "tmp"; }
    // template new writes its template folders and the user catalogue here, below the sandbox's
    // home.
    fs::path userData() const { return home() / ".local" / "share" / "quorvel"; }
    fs::path userCatalogue() const { return userData() / "QUORVEL.DAT"; }

    // Runs with the sandbox's own folder for temporary files.
    ProgramRun runHere(const std::vector<std::string>& arguments) const {
        // A copy of the fixture's environment with TMPDIR added. The program runs with sandbox/run
        // as its working directory.
        std::vector<std::string> environment = this->environment();
        environment.push_back("TMPDIR=" + tmp().string());
        return RunProgram(StagedProgram, arguments, environment, sandbox.path() / "run");
    }

    // Gadget becomes the partname symbol and gdg becomes filename; build is excluded. The default
    // description "Gadget part" yields the folder name gadget-part.
    static std::vector<std::string> MakeArguments(const std::string& description = "Gadget part") {
        return {"template", "new", description, "--from", "<project>", "--replace", "Gadget=partname",
                "--replace", "gdg=filename", "--exclude", "build"};
    }

    // Rows and defaults are written with <project> and <sandbox>, because the sandbox path is only
    // known once the fixture exists.
    std::vector<std::string> filled(const std::vector<std::string>& arguments) const {
        std::vector<std::string> result;
        for (const auto& argument : arguments)
            result.push_back(FillPlaceholders(argument, {{"<project>", project().string()}, {"<sandbox>", sandbox.str()}}));
        return result;
    }

    // Every file below the folder with its bytes, names relative to it.
    static std::map<std::string, std::string> Contents(const fs::path& folder) {
        std::map<std::string, std::string> contents;
        // A missing folder gives an empty map, so before-and-after comparisons also work when
        // userData() was never created.
        if (!fs::exists(folder)) return contents;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) contents[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path());
        return contents;
    }
};

TEST_F(TemplateCommandTest, AMadeTemplateChecksCleanAndGeneratesTheProjectBack) {
    ProgramRun made = runHere(filled(MakeArguments()));
    ASSERT_EQ(made.exitStatus, 0) << made.err;
    EXPECT_EQ(made.err, "");
    // Each file gets a "source<TAB>destination<TAB>note" line. The count of 5 leaves out
    // build/gdg.o and .git/HEAD.
    EXPECT_NE(made.out.find("logo.bin\tlogo.bin\t(binary, copied unchanged)\n"), std::string::npos) << made.out;
    EXPECT_NE(made.out.find("made template \"Gadget part\" of 5 files in " + (userData() / "gadget-part").string()),
              std::string::npos)
        << made.out;

    const fs::path folder = userData() / "gadget-part";
    // The catalogue gets Header followed by one Template block, with File lines sorted by name.
    // "read me.txt" is stored as read_me.txt but still generates under its own name. gdg in a file
    // name becomes %%filename%%, while Gadget.h becomes %%partname%%.h.
    EXPECT_EQ(ReadBytes(userCatalogue()),
              std::string(Header) + "Template: gadget-part\nDescription: Gadget part\nText: Made from " +
                  project().string() + " by quorvel-gen template new.\n" +
                  "File: gadget-part\\Gadget.h %%partname%%.h\n"
                  "File: gadget-part\\gdg_main.cpp %%filename%%_main.cpp\n"
                  "File: gadget-part\\logo.bin logo.bin\n"
                  "File: gadget-part\\notes.txt notes.txt\n"
                  "File: gadget-part\\read_me.txt read me.txt\n");
    // All three case forms, and no marker beside a "%" of the text.
    EXPECT_EQ(ReadBytes(folder / "Gadget.h"),
              "#ifndef %%upper(partname)%%_H\n#define %%upper(partname)%%_H\nclass %%partname%% { int "
              "%%lower(partname)%%Count; };\n// 100%Gadget, Gadget% and %%partname%%%%partname%%\n#endif\n");
    // CRLF endings survive the rewrite. GDG becomes %%upper(filename)%%, the same case rule
    // applied to the second symbol.
    EXPECT_EQ(ReadBytes(folder / "notes.txt"),
              CrlfLines({"%%partname%% notes", "%%upper(filename)%% and %%filename%%"}));
    EXPECT_EQ(ReadBytes(folder / "logo.bin"), Binary);

    // A clean check of the new user catalogue prints nothing and exits 0.
    ProgramRun check = run({"--catalogue", userCatalogue().string(), "check"});
    EXPECT_EQ(check.exitStatus, 0) << check.out;
    EXPECT_EQ(check.out, "");

    // The answers undo the replacements: partname=Gadget and filename=gdg. The component is then
    // read from output()/gdg.
    ProgramRun generated = run({"--catalogue", userCatalogue().string(), "generate", "--template", "Gadget part",
                                "--set", "partname=Gadget", "--set", "filename=gdg", "--set", "category=Tools",
                                "--set", "kind=Drawing", "--set", "displayname=Gadget", "--output", output().string()});
    ASSERT_EQ(generated.exitStatus, 0) << generated.err;
    // What comes back must equal the project minus the two files left out, once the .quorvel/
    // record folder is dropped from the generated side.
    std::map<std::string, std::string> expected = Contents(project());
    expected.erase("build/gdg.o");
    expected.erase(".git/HEAD");
    std::map<std::string, std::string> back = Contents(output() / "gdg");
    std::erase_if(back, [](const auto& file) { return file.first.starts_with(".quorvel/"); });
    EXPECT_EQ(back, expected);
}

// "Gadget Part!" differs only in case and punctuation, so it maps to the same folder name and gets
// the suffix -2. The catalogue is appended to, and the first block stays as its prefix.
TEST_F(TemplateCommandTest, ASecondTemplateGetsAFolderOfItsOwnAndKeepsTheFirst) {
    ASSERT_EQ(runHere(filled(MakeArguments())).exitStatus, 0);
    const std::string first = ReadBytes(userCatalogue());
    ProgramRun second = runHere(filled(MakeArguments("Gadget Part!")));
    ASSERT_EQ(second.exitStatus, 0) << second.err;
    const std::string now = ReadBytes(userCatalogue());
    ASSERT_TRUE(now.starts_with(first));
    EXPECT_TRUE(now.substr(first.size()).starts_with("Template: gadget-part-2\nDescription: Gadget Part!\n"))
        << now;
    EXPECT_EQ(Contents(userData() / "gadget-part-2").size(), 5u);
    EXPECT_EQ(run({"--catalogue", userCatalogue().string(), "check"}).out, "");
}

// The catalogue is written last: when it cannot be, the files written before it go again.
TEST_F(TemplateCommandTest, ACatalogueWithoutWritePermission) {
    // Permission bits do not stop root from writing, so the failure could not be produced.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    WriteBytes(userCatalogue(), std::string(Header));
    // With the catalogue read-only, the last write of template new fails after the template files
    // were already placed.
    fs::permissions(userCatalogue(), fs::perms::owner_read);
    ProgramRun result = runHere(filled(MakeArguments()));
    // Write permission is given back right after the run, before any check can report.
    fs::permissions(userCatalogue(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(result.exitStatus, 1) << result.out;
    EXPECT_NE(result.err.find(userCatalogue().string() + ": cannot be written: "), std::string::npos) << result.err;
    // The catalogue is unchanged and userData() holds only QUORVEL.DAT, so the gadget-part folder
    // written before it is gone.
    EXPECT_EQ(ReadBytes(userCatalogue()), std::string(Header));
    EXPECT_EQ(Contents(userData()).size(), 1u);
    EXPECT_FALSE(fs::exists(userData() / "gadget-part"));
}

// A refusal: its complaint, and nothing written beside the user catalogue.
struct RefusalCase {
    // Used by ByRowName to name each instantiated test.
    const char* name;
    // May be null; it changes the project or the user data before the run.
    void (*prepare)(const fs::path& project, const fs::path& userData);
    std::vector<std::string> arguments;
    // A substring that standard error must contain.
    std::string complaint;
};

class TemplateRefusalTest : public TemplateCommandTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TemplateRefusalTest, RefusesBeforeWritingAnything) {
    const RefusalCase& row = GetParam();
    // prepare runs before the snapshot, so anything it writes counts as already there.
    if (row.prepare) row.prepare(project(), userData());
    const std::map<std::string, std::string> before = Contents(userData());
    // The refusal must neither create nor remove the user data folder.
    const bool existed = fs::exists(userData());
    ProgramRun result = runHere(filled(row.arguments));
    // Refusals exit with 1, while usage errors exit with 64.
    EXPECT_EQ(result.exitStatus, 1) << result.out;
    EXPECT_NE(result.err.find(row.complaint), std::string::npos) << result.err;
    EXPECT_TRUE(result.err.starts_with("quorvel-gen: ")) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(fs::exists(userData()), existed);
    EXPECT_EQ(Contents(userData()), before);
}

// Takes the base arguments by value and returns them with the extra ones appended, so Plain itself
// is left unchanged.
std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Plain has no --replace but excludes build, so each row's refusal comes only from its own change.
const std::vector<std::string> Plain = {"template", "new", "Gadget part", "--from", "<project>", "--exclude", "build"};

// The digits-only description is refused because --template reads digits as an index. The
// 140-character name plus ".txt" is 144 characters. Its File line, "File: gadget-part\" (18
// characters), the name, a space and the name again, comes to 307 characters.
INSTANTIATE_TEST_SUITE_P(
    Refusals, TemplateRefusalTest,
    ::testing::Values(
        RefusalCase{"a file holding a marker",
                    [](const fs::path& project, const fs::path&) { WriteBytes(project / "bad.txt", "one\nsee %%x%% here\n"); },
                    Plain, "/project/bad.txt:2: holds \"%%\""},
        RefusalCase{"a file name holding a marker",
                    [](const fs::path& project, const fs::path&) { WriteBytes(project / "a%%b.txt", "x"); }, Plain,
                    "a%%b.txt: its name holds \"%%\""},
        RefusalCase{"a symbol the program does not set", nullptr, With(Plain, {"--replace", "Gadget=classname"}),
                    "\"classname\" is no symbol the program sets"},
        RefusalCase{"one text for two symbols", nullptr,
                    With(Plain, {"--replace", "Gadget=partname", "--replace", "Gadget=displayname"}),
                    "--replace gives \"Gadget\" for two symbols"},
        RefusalCase{"a missing project", nullptr, {"template", "new", "Gadget part", "--from", "<sandbox>/none"},
                    "/none: No such file or directory"},
        RefusalCase{"a project that is a file", nullptr,
                    {"template", "new", "Gadget part", "--from", "<project>/Gadget.h"}, "Gadget.h is not a directory"},
        RefusalCase{"a subfolder that is not excluded", nullptr,
                    {"template", "new", "Gadget part", "--from", "<project>"},
                    "build/gdg.o lies in a subfolder, which generating never creates"},
        RefusalCase{"a symbolic link",
                    [](const fs::path& project, const fs::path&) { fs::create_symlink("Gadget.h", project / "link.h"); },
                    Plain, "link.h is a symbolic link"},
        RefusalCase{"a description the user catalogue has",
                    [](const fs::path&, const fs::path& userData) {
                        // This description equals Plain's, so the new template would be ambiguous
                        // among the user's templates.
                        WriteBytes(userData / "QUORVEL.DAT", std::string(Header) + "Template: x\nDescription: Gadget part\n");
                    },
                    Plain, "description \"Gadget part\" is already that of a template in"},
        RefusalCase{"a user catalogue that cannot be read",
                    [](const fs::path&, const fs::path& userData) { WriteBytes(userData / "QUORVEL.DAT", "junk\n"); },
                    Plain, "QUORVEL.DAT:1: the user catalogue cannot be read"},
        RefusalCase{"a description of digits only", nullptr,
                    {"template", "new", "2024", "--from", "<project>", "--exclude", "build"}, "digits only"},
        RefusalCase{"a File line over the line limit",
                    [](const fs::path& project, const fs::path&) { WriteBytes(project / (std::string(140, 'n') + ".txt"), "x"); },
                    Plain, "its catalogue line would be"}),
    testing_support::ByRowName());

// Templates with Sample and Test lines, each tried out in a temporary folder.
class TemplateTestTest : public TemplateCommandTest {
protected:
    // Three templates: Passes at index 0, Unset at 1, Failing at 2. Sample lines give answers for
    // a trial run; Failing overrides filename with other, and Unset uses %%colour%%, which nothing
    // answers.
    TemplateTestTest() {
        writeTemplate("t/a.src", "Value %%partname%% %%flavour%%\n");
        writeTemplate("t/b.src", "Colour: %%colour%%\n");
        writeCatalogue({
            "Template: passes", "Description: Passes", "Sample: flavour=Lemon", "File: t\\a.src %%filename%%.txt",
            "Test: test -f sample.txt && grep -q 'Value SamplePart Lemon' sample.txt",
            "Template: unset", "Description: Unset", "File: t\\b.src b.txt", "Test: true",
            "Template: failing", "Description: Failing", "Sample: filename=other", "Sample: flavour=x",
            "File: t\\a.src %%filename%%.txt", "Test: test -f other.txt", "Test: echo from the test; exit 3",
        });
    }

    // Runs through runHere, so the trial folder is created under tmp(); extra options go after the
    // template choice.
    ProgramRun test(const std::string& choice, std::vector<std::string> more = {}) const {
        return runHere(Concat({"--catalogue", catalogue().string(), "template", "test", choice}, more));
    }
};

TEST_F(TemplateTestTest, ATemplateWhoseTestsSucceedPassesAndLeavesNothingBehind) {
    ProgramRun result = test("Passes");
    EXPECT_EQ(result.exitStatus, 0) << result.out << result.err;
    // The trial folder is named with the quorvel-test- prefix under TMPDIR. After a pass it is
    // removed, so tmp() is empty again.
    EXPECT_NE(result.out.find("generated 1 files into " + tmp().string() + "/quorvel-test-"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("running: test -f sample.txt"), std::string::npos) << result.out;
    EXPECT_TRUE(result.out.ends_with("passed: \"Passes\"\n")) << result.out;
    EXPECT_TRUE(fs::is_empty(tmp()));

    // "0" chooses Passes by index. --keep leaves the trial folder in place and reports its path.
    ProgramRun kept = test("0", {"--keep"});
    EXPECT_EQ(kept.exitStatus, 0) << kept.err;
    EXPECT_NE(kept.out.find("kept " + tmp().string()), std::string::npos) << kept.out;
    EXPECT_FALSE(fs::is_empty(tmp()));
}

TEST_F(TemplateTestTest, AMarkerThatNothingSetsFailsBeforeGenerating) {
    ProgramRun result = test("Unset");
    // A template that fails its trial exits with 2. The unset marker is found before generating,
    // so no Test command runs and no folder is made.
    EXPECT_EQ(result.exitStatus, 2) << result.out << result.err;
    EXPECT_NE(result.err.find("t/b.src:1: marker %%colour%% names a symbol that nothing sets"), std::string::npos)
        << result.err;
    EXPECT_EQ(result.out.find("running:"), std::string::npos) << result.out;
    EXPECT_TRUE(fs::is_empty(tmp()));
}

TEST_F(TemplateTestTest, AFailingTestCommandFailsTheTemplateWithItsOutputShown) {
    ProgramRun result = test("2");
    EXPECT_EQ(result.exitStatus, 2) << result.out << result.err;
    // The first Test passes and the second exits with 3. Its output appears between its "running:"
    // and "failed:" lines, and the summary counts failed commands out of all of them.
    EXPECT_NE(result.out.find("running: test -f other.txt\nrunning: echo from the test; exit 3\nfrom the test\n"
                              "failed: echo from the test; exit 3 (exit status 3)\n"),
              std::string::npos)
        << result.out;
    EXPECT_TRUE(result.out.ends_with("failed: 1 of 2 Test commands of \"Failing\"\n")) << result.out;
    EXPECT_TRUE(fs::is_empty(tmp()));
}

TEST_F(TemplateTestTest, ABadSampleLineOrAnUnknownTemplateIsNoTest) {
    // A Sample line without "=" is a catalogue error, exit 1, reported with the catalogue's line
    // number. An unknown template is a usage error, exit 64.
    writeCatalogue({"Template: a", "Description: A", "Sample: flavour", "File: t\\a.src a.txt", "Test: true"});
    ProgramRun bad = test("A");
    EXPECT_EQ(bad.exitStatus, 1);
    EXPECT_NE(bad.err.find("QUORVEL.DAT:6: Sample line \"flavour\" needs SYMBOL=VALUE"), std::string::npos) << bad.err;
    EXPECT_EQ(test("Missing").exitStatus, 64);
    EXPECT_TRUE(fs::is_empty(tmp()));
}

}  // namespace
}  // namespace cli_testing
