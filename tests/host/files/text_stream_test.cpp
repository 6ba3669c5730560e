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

std::vector<std::string> ReadAllLines(const std::string& path) {
    std::error_code error;
    auto reader = host::TextReader::Open(path, error);
    EXPECT_TRUE(reader.isOpen()) << error.message();
    std::vector<std::string> lines;
    std::string line;
    while (reader.readLine(line) == host::TextReader::Result::Line) lines.push_back(line);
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
    longLine[131071] = '\r';  // a CR right at a buffer edge, followed by LF
    longLine[131072] = '\n';
    WriteBytes(dir / "long.txt", longLine + "\r\ntail");
    auto lines = ReadAllLines(dir / "long.txt");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(131071, 'x') + "\n");
    EXPECT_EQ(lines[1].size(), 200000u - 131073u + 1u);
    EXPECT_EQ(lines[2], "tail");
}

TEST(TextReaderTest, MissingFileAndDirectoryAreReported) {
    TempDir dir;
    std::error_code error;
    auto missing = host::TextReader::Open(dir / "nope.txt", error);
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);

    auto directory = host::TextReader::Open(dir.str(), error);
    EXPECT_FALSE(directory.isOpen());
    EXPECT_TRUE(error);
}

TEST(TextWriterTest, EveryByteIsWrittenAsItIs) {
    TempDir dir;
    std::error_code error;
    auto writer = host::TextWriter::Create(dir / "out.txt", error);
    ASSERT_TRUE(writer.isOpen());
    writer.write("one\ntwo");
    writer.write(std::string("\0\r\n", 3));
    writer.write("no end");
    EXPECT_TRUE(writer.close());
    EXPECT_EQ(ReadBytes(dir / "out.txt"), std::string("one\ntwo\0\r\nno end", 16));
}

TEST(TextWriterTest, ExistingFileIsReplacedOnlyWhenTheNewOneIsClosed) {
    TempDir dir;
    WriteBytes(dir / "out.txt", "old contents that are longer");
    std::error_code error;
    {
        auto unfinished = host::TextWriter::Create(dir / "out.txt", error);
        unfinished.write("never closed");
        EXPECT_EQ(ReadBytes(dir / "out.txt"), "old contents that are longer") << "replaced before it was whole";
    }
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "old contents that are longer");
    auto writer = host::TextWriter::Create(dir / "out.txt", error);
    writer.write("new");
    EXPECT_TRUE(writer.close());
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "a leftover file";

    auto failed = host::TextWriter::Create(dir / "no/such/dir/out.txt", error);
    EXPECT_FALSE(failed.isOpen());
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

}  // namespace
