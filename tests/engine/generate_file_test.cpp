/*
 * Checks the file paths of the template generator against a temporary folder. GenerateFileFromFile
 * expands a template line by line, keeps each line's own end and passes other bytes through, while
 * GenerateStringFromFile and GenerateFileFromString cover the mixed directions. A shared fixture
 * owns the folder, environment, table and Generator, fills the table with partname and filename,
 * and the parameterized suites derive from it. Failures are driven through a FailingWrites disk
 * that takes a set number of bytes, and the reported step and reason are checked against what
 * stays on disk. Further suites cover lookups through overriding tables, values holding line ends
 * or NULs, a random comparison with a separate model of the marker language, and the permission
 * bits a new output takes.
 */
#include "engine/generate.h"

#include "support/failing_writes.h"
#include "support/marker_model.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using namespace std::string_literals;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

class GenerateFileTest : public ::testing::Test {
protected:
    // Runs after dir, env, table and generator are built in declaration order, so every test and
    // every suite deriving from this fixture starts with partname as MyPart and filename as
    // mypart.
    GenerateFileTest() {
        table.addSymbol(&env, "partname", "MyPart");
        table.addSymbol(&env, "filename", "mypart");
    }

    // Expands bytes written to a template file and returns the output file's bytes.
    std::string ExpandFile(std::string_view templateBytes) {
        // Always the same two names in one folder, so bytes a test put in out.txt beforehand must
        // be replaced. EXPECT is used because gtest's ASSERT macros cannot return from a function
        // that returns a value, so a failed status is reported and the output is still read and
        // compared.
        WriteBytes(dir / "in.tpl", templateBytes);
        EXPECT_EQ(generator.GenerateFileFromFile(&env, dir / "in.tpl", dir / "out.txt", table), GENERATE_OK);
        return ReadBytes(dir / "out.txt");
    }

    TempDir dir;
    host::Environment env;
    SymbolTable table;
    Generator generator;
};

// One row of the line-by-line suite. onDisk and expected are std::string so that embedded NUL
// bytes, built with the s literal, survive; name labels a failing row.
struct FileCase {
    const char* name;
    std::string onDisk;
    std::string expected;
};

class GenerateFileFromFileTest : public GenerateFileTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(GenerateFileFromFileTest, ExpandsLineByLine) {
    EXPECT_EQ(ExpandFile(GetParam().onDisk), GetParam().expected) << GetParam().name;
}

// Builds long runs, so a row can put a marker at a chosen byte offset.
std::string Repeat(char c, std::size_t count) { return std::string(count, c); }

// The offset rows place markers by count: 198 x bytes put the opener on bytes 199 and 200; 190 put
// the name partname on bytes 193 to 200, with its closer on 201 and 202; 188 put the closer on
// bytes 199 and 200. Every row also fixes that each line keeps its own end, whether CRLF, LF or
// none, and that a lone CR is an ordinary byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenerateFileFromFileTest,
    ::testing::Values(
        FileCase{"empty file", "", ""},
        FileCase{"CRLF lines", "Hello %%partname%%!\r\nfile %%filename%%.cpp\r\n",
                 "Hello MyPart!\r\nfile mypart.cpp\r\n"},
        FileCase{"LF lines stay LF", "a %%partname%%\nb\n", "a MyPart\nb\n"},
        FileCase{"mixed line ends each stay", "a\r\nb\nc\r\n%%filename%%\n", "a\r\nb\nc\r\nmypart\n"},
        FileCase{"last line without a line end", "one\r\n%%upper(partname)%%", "one\r\nMYPART"},
        FileCase{"empty lines", "\r\n\r\n\n", "\r\n\r\n\n"},
        FileCase{"lone CRs and CR CR LF", "\r\r\n\r%%filename%%\r", "\r\r\n\rmypart\r"},
        FileCase{"binary without markers is copied byte for byte", "\x7f" "ELF\0\n\r\0\xff\r\n\n\0"s,
                 "\x7f" "ELF\0\n\r\0\xff\r\n\n\0"s},
        FileCase{"a lone CR is an ordinary byte", "a\rb%%filename%%\r\n", "a\rbmypart\r\n"},
        FileCase{"unknown marker vanishes, line end stays", "x%%nosuch%%\r\ny\r\n", "x\r\ny\r\n"},
        FileCase{"a marker never spans a line end", "%%part\r\nname%%\r\n", "%%part\r\nname%%\r\n"},
        FileCase{"unclosed opener copies the rest of its line only", "a%%b\r\n%%filename%%\r\n",
                 "a%%b\r\nmypart\r\n"},
        FileCase{"NUL and high bytes pass unchanged", "\0a\xff%%filename%%\0\r\n\xc3\xa9"s,
                 "\0a\xffmypart\0\r\n\xc3\xa9"s},
        FileCase{"500 bytes without markers", Repeat('x', 500) + "\r\n", Repeat('x', 500) + "\r\n"},
        FileCase{"marker far into a long line", Repeat('x', 250) + "%%partname%%" + Repeat('y', 300) + "\r\n",
                 Repeat('x', 250) + "MyPart" + Repeat('y', 300) + "\r\n"},
        FileCase{"delimiter across bytes 199 and 200", Repeat('x', 198) + "%%filename%%tail\r\n",
                 Repeat('x', 198) + "mypart" + "tail\r\n"},
        FileCase{"marker across bytes 199 and 200", Repeat('x', 190) + "%%partname%%\r\n",
                 Repeat('x', 190) + "MyPart\r\n"},
        FileCase{"closing delimiter across bytes 199 and 200", Repeat('x', 188) + "%%partname%%!\r\n",
                 Repeat('x', 188) + "MyPart!\r\n"},
        FileCase{"a line of 100 KiB with markers throughout",
                 [] {
                     std::string line;
                     // 5000 repeats of the 12-byte marker and 9 dashes make a 105000-byte line;
                     // the expected line below gives each marker the 6 bytes of mypart, 75000
                     // bytes before the CRLF.
                     for (int i = 0; i < 5000; ++i) line += "%%filename%%" + Repeat('-', 9);
                     return line + "\r\n";
                 }(),
                 [] {
                     std::string line;
                     for (int i = 0; i < 5000; ++i) line += "mypart" + Repeat('-', 9);
                     return line + "\r\n";
                 }()}),
    testing_support::ByRowName());

TEST_F(GenerateFileTest, ReplacesTheContentsOfAnExistingOutput) {
    // 1000 bytes already there against a 7-byte result: any old byte after mypart and its LF would
    // show that the output was not cut to its new length.
    WriteBytes(dir / "out.txt", Repeat('o', 1000));
    EXPECT_EQ(ExpandFile("%%filename%%\n"), "mypart\n");
}

TEST_F(GenerateFileTest, AcceptsHostSyntaxPaths) {
    WriteBytes(dir / "sub/in.tpl", "%%partname%%\r\n");
    std::string hostDir = dir.str();
    // The template is written through a forward-slash path, then named by the folder's own string
    // with backslash separators; the output must land where the forward-slash path reads it back,
    // so both spellings reach the same files.
    EXPECT_EQ(generator.GenerateFileFromFile(&env, hostDir + "\\sub\\in.tpl", hostDir + "\\sub\\out.cpp", table),
              GENERATE_OK);
    EXPECT_EQ(ReadBytes(dir / "sub/out.cpp"), "MyPart\r\n");
}

using Step = FileExpansionOutcome::Step;

// One failing row. input and output go through dir.resolve, which puts the row's folder where
// <dir> stands; writable of SIZE_MAX is more than any row writes, while 0 fails the first write.
// step and reason are what the outcome must report.
struct FailureCase {
    const char* name;
    std::string input;   // <dir> stands for the row's folder, which holds in.tpl and folder.tpl
    std::string output;
    std::size_t writable;  // bytes the disk takes
    Step step;
    std::errc reason;
};

class GenerateFileFailureTest : public GenerateFileTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    // Every row starts with in.tpl and an empty folder.tpl, the directory one row opens as a
    // template; these two are the only entries the test expects at its end.
    GenerateFileFailureTest() {
        WriteBytes(dir / "in.tpl", templateBytes);
        std::filesystem::create_directory(dir / "folder.tpl");
    }
    // 100000 x bytes and one marker line: the expansion is 100008 bytes, so a disk that takes
    // 70000 fails part way through and one that takes 0 fails at once.
    const std::string templateBytes = Repeat('x', 100000) + "%%partname%%\r\n";
};

// Each failure names its step and the system's reason; an output that was there stays
// as it was, one that was not is not created, and the template is never touched.
TEST_P(GenerateFileFailureTest, EachFailureTellsItsStepAndReasonAndLeavesTheOutputAsItWas) {
    const FailureCase& c = GetParam();
    // Each row runs over an existing output and then over none; false comes last, so out.txt is
    // gone when the folder is counted after the loop.
    for (const bool outputThere : {true, false}) {
        SCOPED_TRACE(testing::Message() << c.name << (outputThere ? ", output there" : ", no output yet"));
        if (outputThere) {
            WriteBytes(dir / "out.txt", "earlier");
        } else {
            std::filesystem::remove(dir / "out.txt");
        }
        // Built inside the loop, so each pass starts with the full allowance of c.writable bytes.
        testing_support::FailingWrites disk(c.writable);
        const FileExpansionOutcome outcome =
            generator.GenerateFileFromFile(&env, dir.resolve(c.input), dir.resolve(c.output), table, disk);
        // Only an OpenInput failure maps to GENERATE_INPUT_FAILED; CreateOutput and WriteOutput
        // both map to GENERATE_OUTPUT_FAILED, so the step is checked on its own as well.
        EXPECT_EQ(outcome.code(), c.step == Step::OpenInput ? GENERATE_INPUT_FAILED : GENERATE_OUTPUT_FAILED);
        EXPECT_EQ(outcome.step, c.step);
        EXPECT_EQ(outcome.reason, c.reason) << outcome.reason.message();
        if (outputThere) {
            EXPECT_EQ(ReadBytes(dir / "out.txt"), "earlier");
        } else {
            EXPECT_FALSE(std::filesystem::exists(dir / "out.txt"));
        }
    }
    EXPECT_EQ(ReadBytes(dir / "in.tpl"), templateBytes);
    EXPECT_FALSE(std::filesystem::exists(dir / "nodir"));
    // Two entries, in.tpl and folder.tpl: a temporary or partial output left behind by any pass
    // would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "a leftover file";
}

INSTANTIATE_TEST_SUITE_P(
    Failures, GenerateFileFailureTest,
    ::testing::Values(
        FailureCase{"missing template", "<dir>/missing.tpl", "<dir>/out.txt", SIZE_MAX, Step::OpenInput,
                    std::errc::no_such_file_or_directory},
        FailureCase{"template that is a directory", "<dir>/folder.tpl", "<dir>/out.txt", SIZE_MAX, Step::OpenInput,
                    std::errc::is_a_directory},
        FailureCase{"output in a missing directory", "<dir>/in.tpl", "<dir>/nodir/out.txt", SIZE_MAX,
                    Step::CreateOutput, std::errc::no_such_file_or_directory},
        FailureCase{"output that is a directory", "<dir>/in.tpl", "<dir>", SIZE_MAX, Step::CreateOutput,
                    std::errc::is_a_directory},
        FailureCase{"output on an absent drive", "<dir>/in.tpl", "q:\\out.txt", SIZE_MAX, Step::CreateOutput,
                    std::errc::no_such_device},
        FailureCase{"disk full at once", "<dir>/in.tpl", "<dir>/out.txt", 0, Step::WriteOutput,
                    std::errc::no_space_on_device},
        FailureCase{"disk full part way", "<dir>/in.tpl", "<dir>/out.txt", 70000, Step::WriteOutput,
                    std::errc::no_space_on_device}),
    testing_support::ByRowName());

TEST_F(GenerateFileTest, StringFromFileExpandsEachLineKeepingItsEnd) {
    // In a file a line end closes any marker, so the split marker stays as written, and the last
    // line has no end; the output starts with text to show it is replaced, not appended to.
    WriteBytes(dir / "in.tpl", "%%upper(partname)%%\r\n%%part\r\nname%%\nlast %%filename%%"s);
    std::string output = "left over";
    EXPECT_EQ(generator.GenerateStringFromFile(&env, dir / "in.tpl", output, table), GENERATE_OK);
    EXPECT_EQ(output, "MYPART\r\n%%part\r\nname%%\nlast mypart");
}

TEST_F(GenerateFileTest, StringFromMissingFileFailsWithEmptyOutput) {
    std::string output = "left over";
    // On an input failure the output string is cleared rather than left holding its old text.
    EXPECT_EQ(generator.GenerateStringFromFile(&env, dir / "missing.tpl", output, table), GENERATE_INPUT_FAILED);
    EXPECT_EQ(output, "");
}

TEST_F(GenerateFileTest, FileFromStringWritesTheExpansionAsItIs) {
    EXPECT_EQ(generator.GenerateFileFromString(&env, "// %%filename%%.cpp\n%%lower(partname)%%", dir / "out.cpp",
                                               table),
              GENERATE_OK);
    EXPECT_EQ(ReadBytes(dir / "out.cpp"), "// mypart.cpp\nmypart");
}

TEST_F(GenerateFileTest, FileFromStringFailsWhenTheOutputCannotBeCreated) {
    EXPECT_EQ(generator.GenerateFileFromString(&env, "text", dir / "nodir/out.cpp", table), GENERATE_OUTPUT_FAILED);
    // The missing-folder check runs on every machine; only the full-device write is skipped.
    // Opening /dev/full succeeds and its writes fail, so 100000 bytes make the write step itself
    // fail.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    EXPECT_EQ(generator.GenerateFileFromString(&env, Repeat('x', 100000), "/dev/full", table),
              GENERATE_OUTPUT_FAILED);
}

// A table whose own getValue answers every name: expansion must ask it rather than read
// the table's entries.
class EchoTable : public SymbolTable {
public:
    // Builds each answer in the member string and returns a pointer into it, so the pointer holds
    // only until the next call; calls counts the lookups made through this override.
    const char* getValue(host::Environment*, std::string_view name) override {
        ++calls;
        answer = "<" + std::string(name) + ">";
        return answer.c_str();
    }
    int calls = 0;
    std::string answer;
};

TEST_F(GenerateFileTest, EveryPathAsksAnOverridingGetValue) {
    EchoTable echo;
    echo.addSymbol(&env, "partname", "stored");
    WriteBytes(dir / "in.tpl", "%%partname%% %%upper(other)%%\r\n%%lower(X)%%");
    EXPECT_EQ(generator.GenerateFileFromFile(&env, dir / "in.tpl", dir / "out.txt", echo), GENERATE_OK);
    // lower(X) gives <x> because the conversion applies to the answer, whose brackets it leaves
    // alone, and upper(other) gives <OTHER>; the stored value of partname is never used.
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "<partname> <OTHER>\r\n<x>");
    std::string output;
    EXPECT_EQ(generator.GenerateStringFromFile(&env, dir / "in.tpl", output, echo), GENERATE_OK);
    EXPECT_EQ(output, "<partname> <OTHER>\r\n<x>");
    generator.GenerateStringFromString(&env, "%%a%%", output, echo);
    EXPECT_EQ(output, "<a>");
    EXPECT_EQ(generator.GenerateFileFromString(&env, "%%b%%\n", dir / "out.txt", echo), GENERATE_OK);
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "<b>\n");
    // Three markers in each of the two template passes, plus %%a%% and %%b%%, make 8 calls.
    EXPECT_EQ(echo.calls, 8);
}

// The same table, looked up through a subclass that changes nothing.
class ForwardingTable : public SymbolTable {
public:
    const char* getValue(host::Environment* env, std::string_view name) override {
        return SymbolTable::getValue(env, name);
    }
};

struct ValueCase {
    const char* name;
    std::string value;
    std::string templateBytes;
    std::string expected;
};

class GenerateFileValueTest : public GenerateFileTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(GenerateFileValueTest, ValuesGoOutAsTheyAreWhicheverWayTheyAreLookedUp) {
    const ValueCase& c = GetParam();
    WriteBytes(dir / "in.tpl", c.templateBytes);
    // The same value goes into the fixture table and a ForwardingTable, and the template is
    // expanded through each into its own file, so both ways of looking it up must write the same
    // bytes.
    table.addSymbol(&env, "v", c.value);
    ForwardingTable forwarding;
    forwarding.addSymbol(&env, "v", c.value);
    EXPECT_EQ(generator.GenerateFileFromFile(&env, dir / "in.tpl", dir / "direct.txt", table), GENERATE_OK);
    EXPECT_EQ(generator.GenerateFileFromFile(&env, dir / "in.tpl", dir / "forwarded.txt", forwarding), GENERATE_OK);
    EXPECT_EQ(ReadBytes(dir / "direct.txt"), c.expected) << c.name;
    EXPECT_EQ(ReadBytes(dir / "forwarded.txt"), c.expected) << c.name;
}

// The cut row shows a value ends at its first NUL; CR and LF inside a value are never taken as
// line ends; the 150-byte and 64-byte values must come out whole; a value holding %%v%% is written
// as it is, not expanded again.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenerateFileValueTest,
    ::testing::Values(
        ValueCase{"a LF in a value stays a LF", "one\ntwo", "[%%v%%]\r\n", "[one\ntwo]\r\n"},
        ValueCase{"converted with its LF", "a\nb", "%%upper(v)%%|%%lower(v)%%", "A\nB|a\nb"},
        ValueCase{"a value ends at its first NUL", "cut\0off"s, "<%%v%%>\n", "<cut>\n"},
        ValueCase{"an empty value", "", "a%%v%%b\r\n", "ab\r\n"},
        ValueCase{"a CR in a value stays", "x\ry", "%%v%%\r\n", "x\ry\r\n"},
        ValueCase{"a value longer than a block", Repeat('v', 150), "(%%v%%)", "(" + Repeat('v', 150) + ")"},
        ValueCase{"a value of exactly a block", Repeat('w', 64), "%%upper(v)%%\n", Repeat('W', 64) + "\n"},
        ValueCase{"values are not scanned again", "%%v%%", "%%v%%%%v%%", "%%v%%%%v%%"}),
    testing_support::ByRowName());

// Lines of every shape against the model of the marker language, which reads the guide's
// rules directly and shares nothing with the production scanner.
TEST_F(GenerateFileTest, LinesOfEveryShapeExpandAsTheLanguageReads) {
    const testing_support::ModelSymbols symbols = {
        {"partname", "MyPart"}, {"filename", "mypart"}, {"a", "1"}, {"kind", "Kind:Of"},
        {"a name of more than sixteen bytes", "Long"}};
    // The same pairs fill the production table and the model, so any difference comes from the two
    // readings of the markers.
    for (const auto& [name, value] : symbols) table.addSymbol(&env, name, value);
    // Fragments such as %%kin and d%%, and lone % or %%, join at random into markers, empty
    // markers and unclosed openers across piece boundaries; \r and \0 are bytes that must not end
    // a line.
    const std::vector<std::string> pieces = {"%%",     "%",           "%%a%%",         "%%upper(kind)%%",
                                             "%%lower(kind)%%", "%%nosuch%%", "%%%%",   "%%a name of more than sixteen bytes%%",
                                             "x",      "text ",       std::string(60, '-'), "\r",
                                             "%%kin",  "d%%",         "\0"s};
    // A fixed seed makes the 3000 lines the same on every run, so a failure reproduces; each line
    // takes 0 to 11 pieces, odd lines end in CRLF and even lines in LF.
    std::mt19937 random(5);
    std::string templateBytes;
    for (int line = 0; line < 3000; ++line) {
        std::string content;
        int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) content += pieces[random() % pieces.size()];
        templateBytes += content + (line % 2 ? "\r\n" : "\n");
    }
    // A last line with no end and an unclosed %%a; the ends_with check confirms the model reads it
    // that way before the two results are compared.
    templateBytes += "%%a%% last, no end %%a";
    const std::string expected = testing_support::ModelFileExpansion(templateBytes, symbols);
    EXPECT_TRUE(expected.ends_with("\n1 last, no end %%a"));
    EXPECT_EQ(ExpandFile(templateBytes), expected);
}

// A new file takes its template's permission bits less the umask, never setuid or setgid.
struct ModeCase {
    const char* name;
    mode_t templateMode;
    mode_t umask;
    mode_t generated;
};

class GeneratedModeTest : public GenerateFileTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GeneratedModeTest, ANewFileTakesItsTemplatesPermissions) {
    const ModeCase& c = GetParam();
    WriteBytes(dir / "in.tpl", "%%partname%%\n");
    ASSERT_EQ(::chmod((dir / "in.tpl").c_str(), c.templateMode), 0);
    // The umask is changed only around the call and restored before any ASSERT, so a failing row
    // cannot leave the process with a changed umask for later tests.
    const mode_t previous = ::umask(c.umask);
    const std::int16_t result = generator.GenerateFileFromFile(&env, dir / "in.tpl", dir / "out.txt", table);
    ::umask(previous);
    ASSERT_EQ(result, GENERATE_OK);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "out.txt").c_str(), &st), 0);
    // Masking with 07777 drops the file type bits and keeps permission, setuid, setgid and sticky
    // bits, so a special bit passed on would show.
    EXPECT_EQ(st.st_mode & 07777, c.generated) << std::oct << (st.st_mode & 07777);
}

// For example, 0755 under umask 077 gives 0700; 04755 under 022 loses setuid and gives 0755; 03775
// under 002 loses setgid and sticky and gives 0775.
INSTANTIATE_TEST_SUITE_P(
    Modes, GeneratedModeTest,
    ::testing::Values(ModeCase{"an executable script", 0755, 022, 0755},
                      ModeCase{"a plain file", 0644, 022, 0644},
                      ModeCase{"a private file", 0600, 022, 0600},
                      ModeCase{"a read only file", 0444, 022, 0444},
                      ModeCase{"the umask takes group and others", 0755, 077, 0700},
                      ModeCase{"group writable under a group umask", 0664, 002, 0664},
                      ModeCase{"setuid is never passed on", 04755, 022, 0755},
                      ModeCase{"setgid and sticky are never passed on", 03775, 002, 0775}),
    testing_support::ByRowName());

// The script a template makes is one that runs, line ends and execute bit as written.
TEST_F(GenerateFileTest, AGeneratedScriptRuns) {
    // LF line ends and an interpreter line; the output can only run if it takes the execute bit
    // that the chmod below gives the template.
    WriteBytes(dir / "in.tpl", "#!/bin/sh\necho \"%%partname%% %%filename%%\"\n");
    ASSERT_EQ(::chmod((dir / "in.tpl").c_str(), 0755), 0);
    ASSERT_EQ(generator.GenerateFileFromFile(&env, dir / "in.tpl", dir / "run.sh", table), GENERATE_OK);
    std::string output;
    // popen runs run.sh directly, and a pclose result of 0 means the script exited with status 0;
    // if popen fails nothing is read and the final check fails on the empty output.
    if (std::FILE* run = ::popen((dir / "run.sh").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, run)) output += buffer;
        EXPECT_EQ(::pclose(run), 0);
    }
    EXPECT_EQ(output, "MyPart mypart\n");
}

}  // namespace
