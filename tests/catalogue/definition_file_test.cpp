/*
 * Tests the definition-file reader at three levels: single lines split into keyword and value,
 * File and Symbol values split into two names, and whole files parsed into a catalogue with the
 * boxes a loading dialog would show. Each line test writes its row to a temporary file and reads
 * it back. Whole-file tests go through DefinitionFixture, which keeps the boxes, the outcome's
 * problems and each line's event. The last test forks a child with a capped address space, so that
 * a read failing for lack of memory can be checked without touching the test process's own limits.
 */
#include "definition_fixture.h"
#include "resources/message_ids.h"
#include "support/row_name.h"
#include "support/text_files.h"

#include <filesystem>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing_support::TempDir;
using testing_support::WriteBytes;

// The keywords as the rows name them.
constexpr DefinitionKeyword KeywordNone = DefinitionKeyword::None, KeywordToolName = DefinitionKeyword::ToolName,
                            KeywordText = DefinitionKeyword::Text, KeywordFile = DefinitionKeyword::File,
                            KeywordDescription = DefinitionKeyword::Description,
                            KeywordTemplateType = DefinitionKeyword::TemplateType;

// One row: the file's bytes, the keyword expected and the value, which is compared only when the
// keyword is not None.
struct LineCase {
    const char* name;
    std::string line;
    DefinitionKeyword code;
    std::string value;
};

class ReadDefinitionLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReadDefinitionLineTest, SplitsKeywordAndValue) {
    const LineCase& c = GetParam();
    TempDir dir;
    WriteBytes(dir.path() / "line", c.line);
    auto reader = testing_support::OpenText(dir / "line");
    std::string value;
    EXPECT_EQ(ReadDefinitionLine(reader, value), c.code) << c.line;
    // A line that is no keyword leaves value unchecked, because nothing is expected of it then.
    if (c.code != KeywordNone) {
        EXPECT_EQ(value, c.value) << c.line;
    }
    // Each file holds one line, so the second read must reach end of file. This shows the line's
    // end was used up and no extra line appeared, even for rows without a final newline.
    EXPECT_EQ(ReadDefinitionLine(reader, value), DefinitionKeyword::EndOfFile) << c.line;
    // An empty error code shows that end of file came without a failed read.
    EXPECT_EQ(reader.error(), std::error_code()) << c.line;
}

// The rows show that the keyword must match exactly, case included, with no blank before the
// colon. Blanks and tabs right after the colon are skipped, inner and trailing ones are kept, and
// only the first colon splits. A Template line whose name is empty or blank counts as no keyword
// at all.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadDefinitionLineTest,
    ::testing::Values(
        LineCase{"a keyword and its value", "ToolName: Dravon Quorvel\n", KeywordToolName, "Dravon Quorvel"},
        LineCase{"no blank after the colon", "Text:no blank after the colon\n", KeywordText, "no blank after the colon"},
        LineCase{"blanks after the colon skipped", "Text: \t  blanks skipped, inner  and trailing kept  \n", KeywordText,
                 "blanks skipped, inner  and trailing kept  "},
        LineCase{"colons in the value", "File: a:b c:d\n", KeywordFile, "a:b c:d"},
        LineCase{"a last line without its end", "Description: last line without end", KeywordDescription,
                 "last line without end"},
        LineCase{"keyword case counts", "toolname: case counts\n", KeywordNone, ""},
        LineCase{"a blank before the colon", "ToolName : blank before colon\n", KeywordNone, ""},
        LineCase{"an unknown keyword", "Unknown: keyword\n", KeywordNone, ""},
        LineCase{"no colon", "no colon at all\n", KeywordNone, ""},
        LineCase{"a blank template name", "Template:   \t \n", KeywordNone, ""},
        LineCase{"an empty template name at the end", "Template:", KeywordNone, ""},
        LineCase{"an empty keyword", ": empty keyword\n", KeywordNone, ""},
        LineCase{"an empty line", "\n", KeywordNone, ""},
        LineCase{"the template type keyword", "TemplateType: dialog\n", KeywordTemplateType, "dialog"}),
    testing_support::ByRowName());

// hasSecond separates a value that had a space after the first name, even with nothing after it,
// from one that had no space at all.
struct PairCase {
    const char* name;
    const char* value;
    const char* first;
    const char* second;
    bool hasSecond;
};

class SplitDefinitionPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(SplitDefinitionPairTest, SplitsAtTheFirstSpaceOnly) {
    const PairCase& c = GetParam();
    auto pair = SplitDefinitionPair(c.value);
    EXPECT_EQ(pair.first, c.first) << c.value;
    EXPECT_EQ(pair.second, c.second) << c.value;
    EXPECT_EQ(pair.hasSecond, c.hasSecond) << c.value;
}

// Only a space splits: the first one ends the first name, and any spaces and tabs after it are
// skipped. Spaces inside or after the second name stay. For example, "a.src \t b" gives "a.src"
// and "b", while "a.src\tb.src" stays whole with hasSecond false.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SplitDefinitionPairTest,
    ::testing::Values(
        PairCase{"a template and a generated name", "simple\\part.src %%filename%%.src", "simple\\part.src",
                 "%%filename%%.src", true},
        PairCase{"several spaces between", "a.src    b.src", "a.src", "b.src", true},
        PairCase{"spaces in the second name kept", "a.src my out.src ", "a.src", "my out.src ", true},
        PairCase{"a tab does not split", "a.src\tb.src", "a.src\tb.src", "", false},
        PairCase{"trailing spaces only", "greeting  ", "greeting", "", true},
        PairCase{"a space then tabs and spaces", "a.src \t b", "a.src", "b", true}),
    testing_support::ByRowName());

using ParseTest = DefinitionFixture;

// Lines end in a carriage return and line feed, and the last line has no end, yet no value keeps
// either. The container template has no ParentClass line, so its parent name is empty.
TEST_F(ParseTest, ReadsTheTwoTemplateExample) {
    parse(std::string(Header) +
          "Template: simple\r\n"
          "Description: Simple part\r\n"
          "ParentClass: BasePart\r\n"
          "ParentFileName: basepart\r\n"
          "Text: A part that draws its own content.\r\n"
          "File: simple\\part.src %%filename%%.src\r\n"
          "File: simple\\part.idl %%filename%%.idl\r\n"
          "\r\n"
          "Symbol: greeting Hello world\r\n"
          "Template: container\r\n"
          "Description: Container part\r\n"
          "File: container\\part.src %%filename%%.src");  // last line without its end
    EXPECT_TRUE(recorder.boxes.empty());
    ASSERT_EQ(catalogue.count(), 2);
    auto* simple = catalogue.at(0);
    EXPECT_STREQ(simple->_get_description(&env), "Simple part");
    EXPECT_STREQ(simple->_get_parentName(&env), "BasePart");
    EXPECT_STREQ(simple->_get_parentFilename(&env), "basepart");
    EXPECT_STREQ(simple->_get_text(&env), "A part that draws its own content.");
    EXPECT_EQ(files(0), (std::vector<std::string>{"simple\\part.src -> %%filename%%.src",
                                                  "simple\\part.idl -> %%filename%%.idl"}));
    EXPECT_EQ(symbols(0), (std::vector<std::string>{"greeting=Hello world"}));
    EXPECT_STREQ(catalogue.at(1)->_get_description(&env), "Container part");
    EXPECT_STREQ(catalogue.at(1)->_get_parentName(&env), "");
    EXPECT_EQ(files(1), (std::vector<std::string>{"container\\part.src -> %%filename%%.src"}));
}

struct HeaderCase {
    const char* name;
    std::string file;
    bool valid;
    unsigned line = 0;  // where an invalid header is reported
};

class HeaderRulesTest : public DefinitionFixture, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderRulesTest, HeaderRules) {
    const HeaderCase& c = GetParam();
    recorder.boxes.clear();
    // A catalogue of its own and cleared boxes, so that each row's result is judged alone.
    Catalogue fresh;
    testing_support::WriteBytes(dir.path() / "QUORVEL.DAT", c.file);
    auto reader = testing_support::OpenText(dir / "QUORVEL.DAT");
    show(ParseTemplateDefinitionFile(reader, fresh));
    if (c.valid) {
        EXPECT_TRUE(recorder.boxes.empty()) << c.name;
        EXPECT_TRUE(outcome.clean()) << c.name;
    } else {
        // An invalid header gives one box with the invalid-content message and loads nothing. It
        // also reports one problem, at the line the row names.
        ASSERT_EQ(recorder.boxes.size(), 1u) << c.name;
        EXPECT_EQ(recorder.boxes[0].title + ": " + recorder.boxes[0].text, InvalidContent) << c.name;
        EXPECT_EQ(fresh.count(), 0) << c.name;
        ASSERT_EQ(outcome.problems.size(), 1u) << c.name;
        EXPECT_EQ(outcome.problems[0], (Problem{MessageId::InvalidDefinitionFile, {}, c.line})) << c.name;
    }
}

const std::string Tool = "ToolName: Dravon Quorvel\n";
const std::string Type = "FileType: Template Definition File\n";

INSTANTIATE_TEST_SUITE_P(
    Headers, HeaderRulesTest,
    ::testing::Values(
        HeaderCase{"header alone", Tool + Type + "Version: 0 6 0\n", true},
        HeaderCase{"any version value", Tool + Type + "Version: whatever\nTemplate: t\n", true},
        HeaderCase{"no blank after colons", "ToolName:Dravon Quorvel\nFileType:Template Definition File\nVersion:1\n", true},
        HeaderCase{"empty line after header", Tool + Type + "Version: 0 6 0\n\n", false, 4},
        HeaderCase{"comment before first template", Tool + Type + "Version: 0 6 0\ncomment\nTemplate: t\n", false, 4},
        HeaderCase{"blank after product name", "ToolName: Dravon Quorvel \n" + Type + "Version: 1\n", false, 1},
        HeaderCase{"keyword case differs", "Toolname: Dravon Quorvel\n" + Type + "Version: 1\n", false, 1},
        HeaderCase{"empty first line", "\n" + Tool + Type + "Version: 1\n", false, 1},
        HeaderCase{"wrong file type", Tool + "FileType: Something Else\nVersion: 1\n", false, 2},
        HeaderCase{"empty version", Tool + Type + "Version:  \n", false, 3},
        HeaderCase{"missing version", Tool + Type, false, 3},
        HeaderCase{"blank template right after header", Tool + Type + "Version: 1\nTemplate:   \nDescription: x\n", false, 4},
        HeaderCase{"empty file", "", false, 1}),
    testing_support::ByRowName());

// Only the tool name is wrong, yet the valid template after the header is still not loaded.
TEST_F(ParseTest, BadHeaderLoadsNothingEvenWhenTheRestIsFine) {
    parse("ToolName: Other Tool\r\nFileType: Template Definition File\r\nVersion: 0 6 0\r\nTemplate: a\r\n"
          "Description: A\r\n");
    EXPECT_EQ(messages(), (std::vector<std::string>{InvalidContent}));
    EXPECT_EQ(catalogue.count(), 0);
}

// A later Description replaces an earlier one. A blank Template line starts no template, so "still
// two" goes to the second one. A repeated name starts a third template rather than reopening the
// second.
TEST_F(ParseTest, BodyLinesApplyToTheMostRecentTemplateAndOddLinesArePassedOver) {
    parse(std::string(Header) +
          "Template: one\n"
          "Description: first\n"
          "Description: second\n"
          "ToolName: Dravon Quorvel\n"
          "TemplateType: anything\n"
          "free text comment\n"
          "Unknown: value\n"
          "Template: two\n"
          "Template:    \n"
          "Description: still two\n"
          "File: in.src out.src\n"
          "File: lonely.src\n"
          "File: tabbed.src\tout.src\n"
          "File: space.src \n"
          "File: blanks.src  \t \n"
          "Symbol: empty  \n"
          "Template: two\n");  // same value, a template of its own
    EXPECT_TRUE(recorder.boxes.empty());
    ASSERT_EQ(catalogue.count(), 3);
    EXPECT_STREQ(catalogue.at(0)->_get_description(&env), "second");
    EXPECT_STREQ(catalogue.at(1)->_get_description(&env), "still two");
    // A File line without a second name is kept, so that generating it fails in sight.
    EXPECT_EQ(files(1), (std::vector<std::string>{"in.src -> out.src", "lonely.src -> ", "tabbed.src\tout.src -> ",
                                                  "space.src -> ", "blanks.src -> "}));
    // A Symbol with only a name keeps an empty value.
    EXPECT_EQ(symbols(1), (std::vector<std::string>{"empty="}));
    EXPECT_STREQ(catalogue.at(2)->_get_description(&env), "");
    using O = DefinitionLineEvent::Outcome;
    // The events come through the fixture's callback, one outcome for each line the reader
    // reports.
    EXPECT_EQ(std::count(events.begin(), events.end(), O::PassedOver), 5);
    EXPECT_EQ(std::count(events.begin(), events.end(), O::PairIncomplete), 4);
}

TEST_F(ParseTest, LongLinesStayOneLineWithTheirWholeValue) {
    // A long description must not smuggle in lines of its own at any buffer boundary.
    std::string padding(150, 'x');
    // The value carries File text starting at character 150 and Template text starting at 477.
    // Reading it in pieces and starting a fresh line at a piece boundary would show up as an extra
    // template or file pair.
    std::string description = padding + "File: smuggled.src evil.src" + std::string(300, 'y') + "Template: evil";
    // A value of 100000 characters must come back whole in the template's text.
    std::string text(100000, 't');
    parse(std::string(Header) + "Template: long\nDescription: " + description + "\nText: " + text +
          "\nFile: a.src b.src\n");
    EXPECT_TRUE(recorder.boxes.empty());
    ASSERT_EQ(catalogue.count(), 1);
    EXPECT_EQ(std::string(catalogue.at(0)->_get_description(&env)), description);
    EXPECT_EQ(std::string(catalogue.at(0)->_get_text(&env)), text);
    EXPECT_EQ(files(0), (std::vector<std::string>{"a.src -> b.src"}));
}

// There are 65537 Template lines and the count stops at 65535, so the last two are left out with a
// single box. The Description after them reaches no kept template.
TEST_F(ParseTest, TemplatesBeyondTheSixteenBitCountAreLeftOutWithOneMessage) {
    std::string file(Header);
    file.reserve(file.size() + 70000 * 14);
    for (int i = 0; i < 65537; ++i) file += "Template: t\n";
    file += "Description: never reaches the last kept one\n";
    parse(file);
    EXPECT_EQ(catalogue.count(), 65535);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text,
              "Template file (QUORVEL.DAT) lists more than 65535 templates.  Only the first 65535 are loaded.");
    // Reported at the Template line of the first template left out: three header lines before it.
    EXPECT_EQ(outcome.problems, (std::vector<Problem>{{MessageId::TooManyTemplates, {}, 3 + 65536}}));
    EXPECT_STREQ(catalogue.at(65534)->_get_description(&env), "");
}

// A read that fails is no keyword: it ends the reading where it happened, with the
// system's reason, and what was read before stays.
TEST_F(ParseTest, AReadThatFailsStopsAtItsLineAndKeepsWhatCameBefore) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit this test sets";
#else
    // A line of a gigabyte, sparse on disk, which cannot be held in the memory allowed.
    WriteBytes(dir.path() / "QUORVEL.DAT", std::string(Header) + "Template: t\nDescription: kept\n");
    std::filesystem::resize_file(dir.path() / "QUORVEL.DAT", std::uintmax_t{1} << 30);
    // The limit is set in a forked child so that the test process keeps its own address space. The
    // child answers only through its exit status.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 256 MiB of address space, far below the gigabyte line, which the test expects to make
        // reading that line fail with not_enough_memory.
        rlimit limit{256u << 20, 256u << 20};
        ::setrlimit(RLIMIT_AS, &limit);
        auto reader = host::TextReader::Open(dir / "QUORVEL.DAT");
        Catalogue read;
        const DefinitionOutcome result = ParseTemplateDefinitionFile(*reader, read);
        const bool stopped =
            result.problems ==
                std::vector<Problem>{{MessageId::DefinitionFileReadError,
                                      std::make_error_code(std::errc::not_enough_memory), 6}} &&
            read.count() == 1 && std::string_view(read.at(0)->_get_description(&env)) == "kept";
        ::_exit(stopped ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A crash in the child ends it by a signal rather than an exit, and is reported apart from a
    // wrong result.
    ASSERT_TRUE(WIFEXITED(status)) << "the reader crashed (signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "not stopped at line 6 with \"not enough memory\", the template kept";
#endif
}

}  // namespace
