// Appending in place (TextAppender), across the edges of the writer's buffer.
#include "engine/internal/text_appender.h"

#include "support/failing_writes.h"
#include "support/temp_dir.h"
#include "support/text_files.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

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
            TextAppender out(writer);
            for (int piece = 0; piece < 100; ++piece) {
                const std::string_view text = source.piece(random() % 8 == 0 ? random() % 3000 : random() % 130, random);
                out.block(text);
                expected += text;
                if (random() % 3 == 0) {
                    out.text("\r\n");
                    expected += "\r\n";
                }
                if (random() % 7 == 0) {
                    out.text("a\nb");
                    expected += "a\nb";
                }
            }
        }
        writer.writeLine("between", true);
        expected += "between\n";
    }
    {
        TextAppender out(writer);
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
        TextAppender out(writer);
        for (int i = 0; i < 5000; ++i) {
            out.block(source.piece(20, random));
            out.text("\n");
        }
    }
    EXPECT_EQ(writer.close(), std::errc::no_space_on_device);
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "earlier");
}

}  // namespace
