// Many lines per read (TextReader::readLines) and appending in place (TextAppender), at
// the edges of the reader's and the writer's buffers.
#include "host/files/text_stream.h"

#include "support/failing_writes.h"
#include "support/text_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <random>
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

TEST(TextReaderChunksTest, AnswersAreWholeLinesAtBufferEdges) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty file", ""},
        {"no line end at all", "abc"},
        {"one line end", "\r\n"},
        {"LF last in the first buffer", Filler(Chunk - 1) + "\n" + "next\n"},
        {"LF first in the second buffer", Filler(Chunk) + "\nrest"},
        {"CR last in the first buffer, LF first in the second", Filler(Chunk - 1) + "\r\nrest\r\n"},
        {"a line longer than the buffer between short ones", "a\n" + Filler(3 * Chunk + 5) + "\nb\n"},
        {"one line longer than the buffer without an end", Filler(2 * Chunk + 1)},
        {"the last line without an end crosses the edge", Filler(Chunk - 10) + "\n" + Filler(40, 'z')},
        {"NUL bytes and lone CRs", "\0\r\0\n\r\r"s + Filler(Chunk) + "\n\0"s},
    };
    for (const auto& [what, bytes] : cases) ExpectWholeLines(bytes, what);
}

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

// Pieces as the expander appends them: views into a larger text, so that the bytes after
// each may be read, as TextAppender::block asks.
class Source {
public:
    Source() {
        for (std::size_t i = 0; i < 10000; ++i) text_ += static_cast<char>('a' + i % 23);
    }
    // size bytes somewhere in the text.
    std::string_view piece(std::size_t size, std::mt19937& random) const {
        return std::string_view(text_).substr(random() % (text_.size() - size - 64), size);
    }

private:
    std::string text_;
};

TEST(TextAppenderTest, PiecesOfEverySizeCrossTheBufferEdgeIntact) {
    TempDir dir;
    std::mt19937 random(11);
    const Source source;
    auto writer = testing_support::CreateText(dir / "out.txt");
    std::string expected;
    // Appenders come and go as the expander's do, one per batch of lines, with the
    // writer's own calls between them; now and then a piece larger than the buffer.
    for (int batch = 0; batch < 300; ++batch) {
        {
            host::TextAppender out(writer);
            for (int piece = 0; piece < 100; ++piece) {
                const std::string_view text = source.piece(random() % 8 == 0 ? random() % 3000 : random() % 130, random);
                out.block(text);
                expected += text;
                if (random() % 3 == 0) {
                    out.lineEnd();
                    expected += "\r\n";
                }
                if (random() % 7 == 0) {
                    out.text("a\nb");
                    expected += "a\r\nb";
                }
            }
        }
        writer.writeLine("between", true);
        expected += "between\r\n";
    }
    {
        host::TextAppender out(writer);
        const std::string large(200000, 'L');
        out.text(large);
        expected += large;
    }
    EXPECT_EQ(writer.close(), std::error_code());
    EXPECT_EQ(ReadBytes(dir / "out.txt"), expected);
}

TEST(TextAppenderTest, AFailedWriteIsReportedAndTheEarlierFileKept) {
    TempDir dir;
    std::mt19937 random(3);
    const Source source;
    WriteBytes(dir / "out.txt", "earlier");
    testing_support::FailingWrites full(1000);
    auto writer = testing_support::CreateText(dir / "out.txt", full);
    {
        host::TextAppender out(writer);
        for (int i = 0; i < 5000; ++i) {
            out.block(source.piece(20, random));
            out.lineEnd();
        }
    }
    EXPECT_EQ(writer.close(), std::errc::no_space_on_device);
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "earlier");
}

TEST(TextWriterChunksTest, AFileOfManyWriteBackStepsIsWrittenWhole) {
    // Several megabytes, so that write-back is started on the file while it is written.
    TempDir dir;
    auto writer = testing_support::CreateText(dir / "out.txt");
    std::string expected;
    for (int i = 0; expected.size() < 5 * 1024 * 1024 + 17; ++i) {
        std::string line = "line " + std::to_string(i);
        writer.writeLine(line, true);
        expected += line + "\r\n";
    }
    EXPECT_EQ(writer.close(), std::error_code());
    EXPECT_EQ(ReadBytes(dir / "out.txt"), expected);
}

}  // namespace
