// The expander's way of appending to a generated file's buffer: the position is kept in
// the appender, a local of the expander's loop. Kept in the writer, it would be loaded and
// stored again around every copy, since a store through the buffer's char pointer may
// change any object.
#pragma once

#include "host/files/text_stream.h"

#include <cstddef>
#include <string_view>

// The writer sees what was appended when the appender goes; use the writer only after that.
class TextAppender {
public:
    explicit TextAppender(host::TextWriter& writer) : writer_(writer) { load(); }
    ~TextAppender() { store(); }
    TextAppender(const TextAppender&) = delete;
    TextAppender& operator=(const TextAppender&) = delete;

    // As host::TextWriter::writeUnbrokenBlock: BlockCopy bytes readable after the text.
    void block(std::string_view text) {
        if (text.size() <= static_cast<std::size_t>(end_ - at_)) {
            host::TextWriter::CopyBlocks(at_, text.data(), text.size());
            at_ += text.size();
        } else {
            through([&] { writer_.write(text); });
        }
    }

    // As host::TextWriter::write: any text, as it is.
    void text(std::string_view text) {
        through([&] { writer_.write(text); });
    }

private:
    // The writer's own ways, for what does not fit or needs converting.
    template <typename Write>
    void through(Write write) {
        store();
        write();
        load();
    }
    void load() {
        const host::TextWriter::Room room = writer_.room();
        at_ = room.at;
        end_ = room.end;
    }
    void store() { writer_.commit(at_); }

    host::TextWriter& writer_;
    char* at_ = nullptr;
    char* end_ = nullptr;
};
