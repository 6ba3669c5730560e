// Many lines per read (TextReader::readLines) and large writes, at the edges of the
// reader's and the writer's buffers.
#include "host/files/text_stream.h"

#include "support/row_name.h"
#include "support/text_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

constexpr std::size_t Chunk = host::TextReader::ReadChunk;

std::string Filler(std::size_t size, char byte = 'a') { return std::string(size, byte); }

// Every answer of readLines, touching the bytes it promises may be read after each (out
// of bounds under AddressSanitizer if the promise is broken).
std::vector<std::string> Chunks(const std::string& path) {
    auto reader = testing_support::OpenText(path);
    std::vector<std::string> chunks;
    std::string_view lines;
    host::TextReader::Result result;
    while ((result = reader.readLines(lines)) == host::TextReader::Result::Line) {
        volatile char past = lines.data()[lines.size() + host::TextReader::ReadableAfterLine - 1];
        (void)past;
        chunks.emplace_back(lines);
    }
    EXPECT_EQ(result, host::TextReader::Result::End);
    EXPECT_EQ(reader.readLines(lines), host::TextReader::Result::End) << "the end repeats";
    return chunks;
}

// The answers give back the file's bytes exactly, as whole lines: every answer but the
// last ends with a LF, and only the file's last line may lack one.
void ExpectWholeLines(const std::string& bytes, const std::string& what) {
    TempDir dir;
    WriteBytes(dir / "in.txt", bytes);
    const std::vector<std::string> chunks = Chunks(dir / "in.txt");
    std::string joined;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        EXPECT_FALSE(chunks[i].empty()) << what << ", answer " << i;
        if (i + 1 < chunks.size()) {
            EXPECT_EQ(chunks[i].back(), '\n') << what << ", answer " << i;
        }
        joined += chunks[i];
    }
    EXPECT_EQ(joined, bytes) << what;
}

struct ChunkCase {
    const char* name;
    std::string bytes;
};

class TextReaderChunksTest : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(TextReaderChunksTest, AnswersAreWholeLinesAtBufferEdges) {
    ExpectWholeLines(GetParam().bytes, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, TextReaderChunksTest,
    ::testing::Values(
        ChunkCase{"empty file", ""},
        ChunkCase{"no line end at all", "abc"},
        ChunkCase{"one line end", "\r\n"},
        ChunkCase{"LF last in the first buffer", Filler(Chunk - 1) + "\n" + "next\n"},
        ChunkCase{"LF first in the second buffer", Filler(Chunk) + "\nrest"},
        ChunkCase{"CR last in the first buffer, LF first in the second", Filler(Chunk - 1) + "\r\nrest\r\n"},
        ChunkCase{"a line longer than the buffer between short ones", "a\n" + Filler(3 * Chunk + 5) + "\nb\n"},
        ChunkCase{"one line longer than the buffer without an end", Filler(2 * Chunk + 1)},
        ChunkCase{"the last line without an end crosses the edge", Filler(Chunk - 10) + "\n" + Filler(40, 'z')},
        ChunkCase{"NUL bytes and lone CRs", "\0\r\0\n\r\r"s + Filler(Chunk) + "\n\0"s}),
    testing_support::ByRowName());

TEST(TextReaderChunksTest, ManyShortLinesComeInFewAnswers) {
    std::string bytes;
    for (int i = 0; bytes.size() < 4 * Chunk; ++i) bytes += "line " + std::to_string(i) + "\r\n";
    ExpectWholeLines(bytes, "short lines");
    TempDir dir;
    WriteBytes(dir / "in.txt", bytes);
    // About one answer per read, not one per line.
    EXPECT_LE(Chunks(dir / "in.txt").size(), 6u);
}

TEST(TextReaderChunksTest, LinesAndChunksMixOnOneReader) {
    TempDir dir;
    WriteBytes(dir / "in.txt", "first\r\nsecond\nthird");
    auto reader = testing_support::OpenText(dir / "in.txt");
    std::string line;
    ASSERT_EQ(reader.readLine(line), host::TextReader::Result::Line);
    EXPECT_EQ(line, "first\n");
    std::string_view lines;
    ASSERT_EQ(reader.readLines(lines), host::TextReader::Result::Line);
    EXPECT_EQ(lines, "second\n");
    ASSERT_EQ(reader.readLines(lines), host::TextReader::Result::Line);
    EXPECT_EQ(lines, "third");
    EXPECT_EQ(reader.readLines(lines), host::TextReader::Result::End);
    reader.close();
    EXPECT_EQ(reader.readLines(lines), host::TextReader::Result::Error);
}

TEST(TextWriterChunksTest, AFileOfManyWriteBackStepsIsWrittenWhole) {
    // Several megabytes, so that write-back is started on the file while it is written.
    TempDir dir;
    auto writer = testing_support::CreateText(dir / "out.txt");
    std::string expected;
    for (int i = 0; expected.size() < 5 * 1024 * 1024 + 17; ++i) {
        std::string line = "line " + std::to_string(i);
        writer.writeLine(line, true);
        expected += line + "\n";
    }
    EXPECT_EQ(writer.close(), std::error_code());
    EXPECT_EQ(ReadBytes(dir / "out.txt"), expected);
}

TEST(TextReaderChunksTest, AFingerprintTakenWhileReadingIsTheFilesOwn) {
    // Long lines and short ones, across several reads and a grown buffer.
    std::string bytes;
    for (int i = 0; bytes.size() < 3 * Chunk; ++i) bytes += std::string(i % 7 == 0 ? 70000 : 40, 'a' + i % 26) + "\r\n";
    bytes += "last line without an end";
    TempDir dir;
    WriteBytes(dir / "in.txt", bytes);
    host::ContentHash hash;
    {
        auto reader = host::TextReader::Open(dir / "in.txt", &hash);
        ASSERT_TRUE(reader);
        std::string_view lines;
        while (reader->readLines(lines) == host::TextReader::Result::Line) {
        }
    }
    EXPECT_EQ(hash.hex(), host::HashOf(bytes));
}

}  // namespace
