// The zero-copy line reader and the writer's line and block paths, at the edges of their
// buffers.
#include "host/files/text_stream.h"

#include "support/failing_writes.h"
#include "support/row_name.h"
#include "support/text_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// Chunk is the reader's read size. The edge cases below place their line ends at offsets from it,
// so that CR, LF and file ends land exactly at the first buffer's last byte or the second buffer's
// first byte.
constexpr std::size_t Chunk = host::TextReader::ReadChunk;

// content never includes the line end; ended tells whether an end followed. The defaulted ==
// compares both fields, so a last line wrongly reported as ended fails the comparison.
struct Line {
    std::string content;
    bool ended = false;
    bool operator==(const Line&) const = default;
};

// gtest uses this to print a Line. Content is shown only up to 40 bytes, so lines of several
// buffers print as a size alone.
void PrintTo(const Line& line, std::ostream* out) {
    *out << (line.ended ? "ended " : "open ") << line.content.size() << " bytes";
    if (line.content.size() <= 40) *out << " \"" << line.content << "\"";
}

// Lines as the file format defines them: LF ends a line, a CR right before it belongs to
// the line end, any other byte (a lone CR, NUL) is content.
std::vector<Line> Reference(const std::string& bytes) {
    // Example: "a\r\nb" finds the LF at 2; byte 1 is CR, so the line is {"a", ended}. Next, start
    // is 3, no LF is found, and the result is {"b", open}. Empty input gives no lines, and a final
    // LF adds no empty open line.
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t lf = bytes.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back({bytes.substr(start), false});
            break;
        }
        // The lf > start test keeps a file that begins with LF from reading bytes[-1]. It also
        // keeps end from falling below start.
        std::size_t end = lf > start && bytes[lf - 1] == '\r' ? lf - 1 : lf;
        lines.push_back({bytes.substr(start, end - start), true});
        start = lf + 1;
    }
    return lines;
}

// Every line through the view, touching the bytes the reader promises may be read after
// each one (out of bounds under AddressSanitizer if the promise is broken).
std::vector<Line> ReadViews(const std::string& path) {
    auto reader = testing_support::OpenText(path);
    std::vector<Line> lines;
    std::string_view content;
    bool ended = false;
    host::TextReader::Result result;
    // The loop stops at the first result that is not Line, and the check after it requires that
    // result to be End rather than Error.
    while ((result = reader.readLine(content, ended)) == host::TextReader::Result::Line) {
        // This reads the last of the ReadableAfterLine bytes after the content. volatile keeps the
        // read from being optimised away, so AddressSanitizer sees it.
        volatile char past = content.data()[content.size() + host::TextReader::ReadableAfterLine - 1];
        (void)past;
        // The view is copied at once, so the comparison does not depend on its bytes surviving
        // later readLine calls.
        lines.push_back({std::string(content), ended});
    }
    EXPECT_EQ(result, host::TextReader::Result::End);
    return lines;
}

// The string overload hands back each line with its end as a single '\n'. Content cannot contain
// an LF, so a trailing '\n' always means the line ended; it is stripped to match Reference.
std::vector<Line> ReadStrings(const std::string& path) {
    auto reader = testing_support::OpenText(path);
    std::vector<Line> lines;
    std::string line;
    while (reader.readLine(line) == host::TextReader::Result::Line) {
        bool ended = !line.empty() && line.back() == '\n';
        if (ended) line.pop_back();
        lines.push_back({line, ended});
    }
    return lines;
}

struct EdgeCase {
    const char* name;
    std::string onDisk;
};

std::string Filler(std::size_t size, char byte = 'a') { return std::string(size, byte); }

// Each case places a line end relative to Chunk. For example, Filler(Chunk - 1) + "\r\n" puts the
// CR at offset Chunk - 1, the first buffer's last byte, and the LF at offset Chunk, the second
// buffer's first byte. Both "fill exactly" cases total Chunk bytes up to their edge: 2 + (Chunk -
// 2) for the open last line, and (Chunk - 2) + 2 for the whole lines.
std::vector<EdgeCase> EdgeCases() {
    return {
        {"empty file", ""},
        {"one line end", "\r\n"},
        {"lone CR at the end", "x\r"},
        {"CR LF split across the first buffer's end", Filler(Chunk - 1) + "\r\nnext\r\n"},
        {"LF first in the second buffer", Filler(Chunk) + "\nnext"},
        {"CR last in the first buffer, then a plain byte", Filler(Chunk - 1) + "\rb\r\n"},
        {"CR last in the buffer and in the file", Filler(Chunk - 1) + "\r"},
        {"CR CR LF across the edge", Filler(Chunk - 2) + "\r\r\nz"},
        {"last line without an end ends the first buffer", "x\n" + Filler(Chunk - 2, 'b')},
        {"whole lines fill the first buffer exactly", Filler(Chunk - 2) + "\r\n" + "tail"},
        {"line longer than the buffer",
         "short\r\n" + Filler(3 * Chunk + 17, 'l') + "\r\nafter\r\nlast"},
        {"line longer than the buffer without an end", Filler(2 * Chunk + 5, 'm')},
        {"NUL bytes across the edge", Filler(Chunk - 3) + "\0\0\0\0\r\n\0"s},
        {"empty lines around the edge", Filler(Chunk - 1) + "\n\r\n\n\r\n"},
    };
}

class TextReaderLinesTest : public ::testing::TestWithParam<EdgeCase> {
protected:
    // Each parameterised run gets a fresh directory, so in.txt from one case never reaches
    // another.
    TempDir dir;
};

TEST_P(TextReaderLinesTest, ViewsMatchTheLineRulesAtBufferEdges) {
    const EdgeCase& c = GetParam();
    WriteBytes(dir / "in.txt", c.onDisk);
    EXPECT_EQ(ReadViews(dir / "in.txt"), Reference(c.onDisk)) << c.name;
}

TEST_P(TextReaderLinesTest, CopiedLinesAgreeWithViews) {
    const EdgeCase& c = GetParam();
    WriteBytes(dir / "in.txt", c.onDisk);
    EXPECT_EQ(ReadStrings(dir / "in.txt"), Reference(c.onDisk)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Edges, TextReaderLinesTest, ::testing::ValuesIn(EdgeCases()), testing_support::ByRowName());

// Lines of every length up to a few buffers, with line ends, lone CRs and NULs mixed in,
// so that the buffer's edges fall at every kind of place after its unread bytes move.
std::string MixedFile(unsigned seed, std::size_t size) {
    // A fixed seed makes each file the same on every run. Each line draws twice: one line in 8 is
    // up to 3 * Chunk - 1 bytes long, longer than the buffer, and the rest are under 200 bytes.
    // Any content byte is CR, NUL or '%' with chance 1 in 40 each, and a lowercase letter
    // otherwise. The loop stops only after a line end, so the result is at least size bytes and
    // always ends in LF.
    std::mt19937 random(seed);
    std::string bytes;
    while (bytes.size() < size) {
        std::size_t length = random() % 8 == 0 ? random() % (3 * Chunk) : random() % 200;
        for (std::size_t i = 0; i < length; ++i) {
            switch (random() % 40) {
            case 0: bytes += '\r'; break;
            case 1: bytes += '\0'; break;
            case 2: bytes += '%'; break;
            default: bytes += static_cast<char>('a' + random() % 26);
            }
        }
        switch (random() % 3) {
        case 0: bytes += "\r\n"; break;
        case 1: bytes += '\n'; break;
        default: bytes += "\r\r\n"; break;
        }
    }
    return bytes;
}

TEST(TextReaderLinesTest, MixedFilesMatchTheLineRules) {
    TempDir dir;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::string bytes = MixedFile(seed, 6 * Chunk);
        // Even seeds add an open last line that ends in a lone CR, so a CR at end of file with no
        // LF after it is exercised on top of the mixed lines.
        if (seed % 2 == 0) bytes += "no end\r";
        WriteBytes(dir / "in.txt", bytes);
        EXPECT_EQ(ReadViews(dir / "in.txt"), Reference(bytes)) << "seed " << seed;
    }
}

TEST(TextReaderLinesTest, EndRepeatsAndAClosedReaderFails) {
    TempDir dir;
    WriteBytes(dir / "in.txt", "only\n");
    auto reader = testing_support::OpenText(dir / "in.txt");
    // content starts non-empty so the next check can show that End clears it, and that ended is
    // false after End.
    std::string_view content = "left over";
    bool ended = false;
    ASSERT_EQ(reader.readLine(content, ended), host::TextReader::Result::Line);
    EXPECT_EQ(reader.readLine(content, ended), host::TextReader::Result::End);
    EXPECT_TRUE(content.empty());
    EXPECT_FALSE(ended);
    EXPECT_EQ(reader.readLine(content, ended), host::TextReader::Result::End);

    // After the move, the moved-from reader is expected to fail with Error. The new reader keeps
    // its state at End.
    host::TextReader moved = std::move(reader);
    EXPECT_EQ(reader.readLine(content, ended), host::TextReader::Result::Error);
    EXPECT_EQ(moved.readLine(content, ended), host::TextReader::Result::End);
    moved.close();
    EXPECT_EQ(moved.readLine(content, ended), host::TextReader::Result::Error);
}

// The first line is read through the string overload, then the reader is move-assigned into a
// default-constructed one. Reading then goes on at "two" with the view overload and at "three"
// with the string one, so both overloads share the carried-over position.
TEST(TextReaderLinesTest, AMovedReaderGoesOnWhereItStopped) {
    TempDir dir;
    WriteBytes(dir / "in.txt", "one\r\ntwo\r\nthree");
    auto reader = testing_support::OpenText(dir / "in.txt");
    std::string line;
    ASSERT_EQ(reader.readLine(line), host::TextReader::Result::Line);
    host::TextReader other;
    other = std::move(reader);
    std::string_view content;
    bool ended = false;
    ASSERT_EQ(other.readLine(content, ended), host::TextReader::Result::Line);
    EXPECT_EQ(content, "two");
    ASSERT_EQ(other.readLine(line), host::TextReader::Result::Line);
    EXPECT_EQ(line, "three");
}

std::string Written(const std::filesystem::path& file) { return ReadBytes(file); }

struct WriteLineCase {
    const char* name;
    std::string content;
    bool ended;
    std::string onDisk;
};

class WriteLineTest : public ::testing::TestWithParam<WriteLineCase> {};

TEST_P(WriteLineTest, WriteLineAddsALineFeedOnlyWhenTheLineEnded) {
    const WriteLineCase& c = GetParam();
    TempDir dir;
    auto writer = testing_support::CreateText(dir / "out.txt");
    writer.writeLine(c.content, c.ended);
    // close returns an empty error_code on success, which is what the test compares against.
    EXPECT_EQ(writer.close(), std::error_code());
    EXPECT_EQ(Written(dir / "out.txt"), c.onDisk) << c.content;
}

INSTANTIATE_TEST_SUITE_P(Lines, WriteLineTest,
                         ::testing::Values(WriteLineCase{"an ended line", "abc", true, "abc\n"},
                                           WriteLineCase{"a line without its end", "abc", false, "abc"},
                                           WriteLineCase{"an empty ended line", "", true, "\n"},
                                           WriteLineCase{"an empty line without its end", "", false, ""},
                                           WriteLineCase{"a CR and a NUL inside a line", "a\rb\0"s, true,
                                                         "a\rb\0\n"s}),
                         testing_support::ByRowName());

// Text followed by bytes that may be read, as writeUnbrokenBlock asks.
struct Padded {
    // size is declared before bytes, so it is initialised from text.size() before text is moved
    // into bytes. Swapping the two declarations would read the size of a moved-from string. For
    // example, "x" gives size 1, bytes "x" followed by 64 '#', and a view of just "x".
    explicit Padded(std::string text) : size(text.size()), bytes(std::move(text) + Filler(64, '#')) {}
    std::string_view view() const { return std::string_view(bytes.data(), size); }
    std::size_t size;
    std::string bytes;
};

TEST(TextWriterLinesTest, PiecesOfEverySizeCrossTheBufferEdgeIntact) {
    TempDir dir;
    std::mt19937 random(7);
    auto writer = testing_support::CreateText(dir / "out.txt");
    std::string expected;
    // Enough pieces to cross the writer's buffer many times, at every offset.
    for (int piece = 0; piece < 20000; ++piece) {
        // One piece in 8 is up to 299 bytes and the rest are under 70, so the buffer's end falls
        // inside pieces of every size and at every offset.
        std::size_t size = random() % 8 == 0 ? random() % 300 : random() % 70;
        std::string text;
        // Letters depend on both the piece number and the position, so a dropped, repeated or
        // misplaced byte shows in the comparison.
        for (std::size_t i = 0; i < size; ++i) text += static_cast<char>('A' + (piece + i) % 26);
        switch (random() % 5) {
        case 0: writer.write(text); break;
        // The Padded temporary lives until the end of the full expression, so its padding is still
        // there during the call.
        case 1: writer.writeUnbrokenBlock(Padded(text).view()); break;
        case 2: writer.writeLine(text, true); text += "\n"; break;
        // writeLine with ended true adds exactly one '\n', and writeLineEnd writes "\n" alone.
        // That is why text is replaced here rather than appended to.
        case 3: writer.writeLineEnd(); text = "\n"; break;
        // write passes CRLF through unchanged; it does not turn it into LF.
        default: writer.write(text + "\r\n"); text += "\r\n"; break;
        }
        expected += text;
    }
    // One piece larger than the buffer goes out past it.
    std::string large = Filler(200000, 'L');
    writer.write(large);
    expected += large;
    EXPECT_EQ(writer.close(), std::error_code());
    EXPECT_EQ(Written(dir / "out.txt"), expected);
}

TEST(TextWriterLinesTest, BlockCopiesWriteOnlyTheTextItself) {
    // The sizes surround 0, 1 and the 64-byte padding, and the expected output never contains '#'.
    // The second block "|" marks exactly where the first one ended.
    const std::vector<std::size_t> sizes = {0, 1, 2, 63, 64, 65, 1000};
    TempDir dir;
    for (std::size_t size : sizes) {
        auto writer = testing_support::CreateText(dir / "out.txt");
        Padded text(Filler(size, 'p'));
        writer.writeUnbrokenBlock(text.view());
        writer.writeUnbrokenBlock(Padded("|").view());
        EXPECT_EQ(writer.close(), std::error_code());
        EXPECT_EQ(Written(dir / "out.txt"), Filler(size, 'p') + "|") << size << " bytes";
    }
}

// After close, every write path is expected to add nothing. A second close still returns an empty
// error_code.
TEST(TextWriterLinesTest, AClosedWriterIgnoresEveryPath) {
    TempDir dir;
    auto writer = testing_support::CreateText(dir / "out.txt");
    writer.writeLine("kept", true);
    EXPECT_EQ(writer.close(), std::error_code());
    writer.writeLine("late", true);
    writer.write("late");
    writer.writeUnbrokenBlock(Padded("late").view());
    writer.writeLineEnd();
    writer.write("late\n");
    EXPECT_EQ(writer.close(), std::error_code());
    EXPECT_EQ(Written(dir / "out.txt"), "kept\n");
}

// bytes is what the case would write, used to set how much the failing writer allows. For example,
// "a line of text\n" is 15 bytes, so 10000 lines make 150000 bytes and half is 75000; "x\n" is 2
// bytes, and half is 1.
struct FailCase {
    const char* name;
    std::size_t bytes;  // what the case writes
    void (*write)(host::TextWriter&);
};

class FailedWriteTest : public ::testing::TestWithParam<FailCase> {};

TEST_P(FailedWriteTest, FailedWritesOnEveryPathAreReportedAndTheEarlierFileKept) {
    const FailCase& c = GetParam();
    TempDir dir;
    // Nothing written, or the disk full half way through.
    for (std::size_t allowed : {std::size_t{0}, c.bytes / 2}) {
        WriteBytes(dir / "out.txt", "earlier");
        testing_support::FailingWrites full(allowed);
        auto writer = testing_support::CreateText(dir / "out.txt", full);
        c.write(writer);
        EXPECT_EQ(writer.close(), std::errc::no_space_on_device) << c.name << " after " << allowed;
        EXPECT_EQ(Written(dir / "out.txt"), "earlier") << c.name << " after " << allowed;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "a leftover file";
    }
}

// The cases cover writeLine, writeUnbrokenBlock, writeLineEnd, a single write larger than the
// writer's buffer, and many small lines that fill the buffer many times over.
INSTANTIATE_TEST_SUITE_P(
    Paths, FailedWriteTest,
    ::testing::Values(
        FailCase{"a short line", 2, [](host::TextWriter& w) { w.writeLine("x", true); }},
        FailCase{"a block", 1, [](host::TextWriter& w) { w.writeUnbrokenBlock(Padded("x").view()); }},
        FailCase{"a line end", 1, [](host::TextWriter& w) { w.writeLineEnd(); }},
        FailCase{"text larger than the buffer", 300000, [](host::TextWriter& w) { w.write(Filler(300000)); }},
        FailCase{"many lines", 150000, [](host::TextWriter& w) {
                     for (int i = 0; i < 10000; ++i) w.writeLine("a line of text", true);
                 }}),
    testing_support::ByRowName());

TEST(TextStreamLinesTest, CopyingLineByLineTurnsEveryLineEndIntoALineFeed) {
    TempDir dir;
    // The file ends with "last\r", an open line whose CR is content. The copy must keep that CR
    // and add no LF after it.
    std::string bytes = MixedFile(11, 4 * Chunk) + "last\r";
    WriteBytes(dir / "in.txt", bytes);
    auto reader = testing_support::OpenText(dir / "in.txt");
    auto writer = testing_support::CreateText(dir / "out.txt");
    std::string_view content;
    bool ended = false;
    while (reader.readLine(content, ended) == host::TextReader::Result::Line) writer.writeLine(content, ended);
    ASSERT_EQ(writer.close(), std::error_code());
    std::string expected;
    // The expected output is built from Reference: each ended line gets a single '\n', so CRLF and
    // CR CR LF endings come out as LF, with the extra CR kept as content.
    for (const Line& line : Reference(bytes)) expected += line.content + (line.ended ? "\n" : "");
    EXPECT_EQ(Written(dir / "out.txt"), expected);
}

}  // namespace
