/*
 * Checks host::TextReader and host::TextWriter through their Open and Create factories, whose
 * results test true on success and otherwise give error() and describe(). ReadAllLines feeds every
 * case through the reader's string overload, where each line end arrives as one '\n' and an open
 * last line has none. The reader cases cover line-end rules, lines longer than the buffer, and
 * missing or directory paths. The writer cases check that bytes go out unchanged and that an
 * existing file is replaced only when the new one is closed.
 */
#include "host/files/text_stream.h"

#include "support/row_name.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// If Open fails, the loop never runs, the vector comes back empty and the EXPECT reports the
// failure's description, so a table row fails instead of crashing on a bad result.
std::vector<std::string> ReadAllLines(const std::string& path) {
    auto reader = host::TextReader::Open(path);
    EXPECT_TRUE(reader) << reader.describe();
    std::vector<std::string> lines;
    std::string line;
    while (reader && reader->readLine(line) == host::TextReader::Result::Line) lines.push_back(line);
    return lines;
}

struct ReadCase {
    const char* name;
    std::string onDisk;
    std::vector<std::string> lines;
};

class TextReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TextReaderTest, LineEndsBecomeOneLineFeed) {
    const ReadCase& c = GetParam();
    TempDir dir;
    WriteBytes(dir / "in.txt", c.onDisk);
    EXPECT_EQ(ReadAllLines(dir / "in.txt"), c.lines) << c.name;
}

// Each row gives bytes on disk and the lines expected from the string overload: CRLF and LF both
// become '\n', while a lone CR, a final CR, NUL and high bytes pass through as content.
INSTANTIATE_TEST_SUITE_P(
    Files, TextReaderTest,
    ::testing::Values(
        ReadCase{"crlf", "a\r\nb\r\n", {"a\n", "b\n"}},
        ReadCase{"lf", "a\nb\n", {"a\n", "b\n"}},
        ReadCase{"last line without end", "a\r\nlast", {"a\n", "last"}},
        ReadCase{"lone cr is a byte", "a\rb\r\n", {"a\rb\n"}},
        ReadCase{"cr at the very end stays", "a\r", {"a\r"}},
        ReadCase{"empty lines", "\r\n\n", {"\n", "\n"}},
        ReadCase{"nul and high bytes pass", std::string("x\0y\xfe\r\n", 6), {std::string("x\0y\xfe\n", 5)}},
        ReadCase{"empty file", "", {}}),
    testing_support::ByRowName());

TEST(TextReaderTest, LinesLongerThanTheBufferArriveWhole) {
    TempDir dir;
    std::string longLine(200000, 'x');
    // Index 131072 is an LF, so the first line is 131071 'x' bytes, ending at the CR.
    longLine[131071] = '\r';  // a CR right at a buffer edge, followed by LF
    longLine[131072] = '\n';
    WriteBytes(dir / "long.txt", longLine + "\r\ntail");
    auto lines = ReadAllLines(dir / "long.txt");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(131071, 'x') + "\n");
    // The second line runs from index 131073 to the CRLF at 200000, which is 68927 bytes, plus the
    // single '\n' it becomes, giving 68928.
    EXPECT_EQ(lines[1].size(), 200000u - 131073u + 1u);
    EXPECT_EQ(lines[2], "tail");
}

// The expected errors tell the two failures apart: a missing file reports
// no_such_file_or_directory, and a directory reports is_a_directory.
TEST(TextReaderTest, MissingFileAndDirectoryAreReported) {
    TempDir dir;
    auto missing = host::TextReader::Open(dir / "nope.txt");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error(), std::errc::no_such_file_or_directory);

    auto directory = host::TextReader::Open(dir.str());
    EXPECT_FALSE(directory);
    EXPECT_EQ(directory.error(), std::errc::is_a_directory);
}

TEST(TextWriterTest, EveryByteIsWrittenAsItIs) {
    TempDir dir;
    auto writer = host::TextWriter::Create(dir / "out.txt");
    ASSERT_TRUE(writer);
    writer->write("one\ntwo");
    writer->write(std::string("\0\r\n", 3));
    writer->write("no end");
    EXPECT_EQ(writer->close(), std::error_code());
    EXPECT_EQ(ReadBytes(dir / "out.txt"), std::string("one\ntwo\0\r\nno end", 16));
}

// While a writer is open, or when it is destroyed without close, the old contents must still be
// there; after close exactly one directory entry may remain, so nothing is left beside the target.
TEST(TextWriterTest, ExistingFileIsReplacedOnlyWhenTheNewOneIsClosed) {
    TempDir dir;
    WriteBytes(dir / "out.txt", "old contents that are longer");
    {
        auto unfinished = host::TextWriter::Create(dir / "out.txt");
        ASSERT_TRUE(unfinished);
        unfinished->write("never closed");
        EXPECT_EQ(ReadBytes(dir / "out.txt"), "old contents that are longer") << "replaced before it was whole";
    }
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "old contents that are longer");
    auto writer = host::TextWriter::Create(dir / "out.txt");
    ASSERT_TRUE(writer);
    writer->write("new");
    EXPECT_EQ(writer->close(), std::error_code());
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "a leftover file";

    // A parent directory that does not exist makes Create fail at once with
    // no_such_file_or_directory.
    auto failed = host::TextWriter::Create(dir / "no/such/dir/out.txt");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error(), std::errc::no_such_file_or_directory);
}

}  // namespace
