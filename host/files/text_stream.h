// Text files as the program sees them. Reading takes LF or CRLF as a line end (a lone CR
// is an ordinary byte); writing puts the bytes down as they are, so a line keeps the end
// its text has, and what the program writes itself ends its lines with LF. Files are
// opened in binary; every byte, NUL included, passes unchanged.
#pragma once

#include "host/files/content_hash.h"
#include "host/files/file_replacement.h"
#include "host/files/file_write.h"
#include "host/result.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace host {

// A stream's buffer, from calloc (see AllocateWithSlack in text_stream.cpp).
struct FreeBytes {
    void operator()(char* bytes) const { std::free(bytes); }
};
using StreamBuffer = std::unique_ptr<char[], FreeBytes>;

class TextReader {
public:
    enum class Result { Line, End, Error };

    // Bytes asked for by one read; a line longer than that grows the buffer to hold it.
    static constexpr std::size_t ReadChunk = 256 * 1024;
    // At least this many bytes after the end of the content that readLine views may be
    // read (what they hold is unspecified), so that it can be copied in whole blocks.
    static constexpr std::size_t ReadableAfterLine = 64;

    TextReader() = default;
    ~TextReader();
    TextReader(TextReader&& other) noexcept;
    TextReader& operator=(TextReader&& other) noexcept;
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // Opens a host path for reading, or tells why not (std::errc::no_such_file_or_directory
    // for a missing file). The path must resolve to a regular file: a directory, named
    // pipe, device or socket is refused unread.
    // hash, when given, takes every byte as it is read, so that a file's fingerprint costs
    // no second reading; it must outlive the reader.
    static host::Result<TextReader> Open(std::string_view hostPath, ContentHash* hash = nullptr);

    bool isOpen() const { return fd_ >= 0; }

    // The file's permission bits (read, write and execute for owner, group and others).
    unsigned permissions() const { return permissions_; }
    // Its size when it was opened.
    std::uint64_t size() const { return size_; }

    // Why the last read answered Error: the system's reason, or not enough memory for
    // the line.
    std::error_code error() const { return error_; }

    // Reads the next whole line, its LF included when it has one; "\r\n" arrives as "\n",
    // a lone CR stays. End when nothing is left, Error when the read failed.
    Result readLine(std::string& line);

    // The same, without a copy: content views the line in the reader's buffer without its
    // line end ("\n" or "\r\n"), and ended tells whether it had one. The view stays valid
    // until the next read or close; it is empty unless the result is Line. Inline for a
    // line that is wholly in the buffer, which is nearly every line.
    Result readLine(std::string_view& content, bool& ended) {
        if (fd_ >= 0) {
            const char* start = buffer_.get() + position_;
            if (const void* lf = std::memchr(start, '\n', filled_ - position_))
                return takeLineTo(static_cast<const char*>(lf), content, ended);
        }
        return readLineAcrossFill(content, ended);
    }

    // Every whole line the buffer holds, line ends as they are in the file ("\n" or
    // "\r\n"), reading more first when it holds none; at the end of the file the last
    // line, which has no line end. For scanning many lines in one pass: a line is never
    // split between two answers. The view stays valid until the next read or close, and
    // ReadableAfterLine bytes after it may be read.
    Result readLines(std::string_view& lines);

    void close();

private:
    // Keeps the unread bytes, moved to the front, and reads more after them; false at the
    // end of the file or on a failed read.
    bool fill();
    // Doubles the buffer for a line longer than it; false when memory runs out.
    bool grow();
    // Takes the line from the read position to the LF at lf: its content without the
    // line end ("\n" or "\r\n").
    Result takeLineTo(const char* lf, std::string_view& content, bool& ended) {
        const char* start = buffer_.get() + position_;
        std::size_t size = static_cast<std::size_t>(lf - start);
        position_ += size + 1;
        if (size > 0 && start[size - 1] == '\r') --size;
        content = std::string_view(start, size);
        ended = true;
        return Result::Line;
    }
    // readLine when the buffer holds no whole line.
    Result readLineAcrossFill(std::string_view& content, bool& ended);
    // After the last fill: what is left as the last line, End or Error.
    Result takeLastLine(std::string_view& content);

    int fd_ = -1;
    ContentHash* hash_ = nullptr;
    unsigned permissions_ = 0;
    std::uint64_t size_ = 0;
    StreamBuffer buffer_;
    std::size_t capacity_ = 0;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool failed_ = false;
    bool ended_ = false;
    std::error_code error_;
};

class TextWriter {
public:
    TextWriter() = default;
    ~TextWriter();
    TextWriter(TextWriter&& other) noexcept;
    TextWriter& operator=(TextWriter&& other) noexcept;
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Starts a file that replaces whatever is at the path once close succeeds; until then
    // an existing file stays as it was (see FileReplacement). Its bytes go out through
    // writes, which must outlive the writer.
    // A new file gets newFilePermissions less the umask; a replaced one keeps its own
    // permission bits, owner and group (see FileReplacement).
    static host::Result<TextWriter> Create(std::string_view hostPath, FileWriteService& writes = SystemFileWrites(),
                                           unsigned newFilePermissions = 0666);
    // The same for the entry name in an open directory, which must stay open until the
    // file is closed or placed. sizeHint: about how many bytes will be written, so that a
    // small file costs a small buffer.
    static host::Result<TextWriter> Create(const DirectoryHandle& directory, std::string_view name,
                                           FileWriteService& writes, unsigned newFilePermissions,
                                           std::uint64_t sizeHint);

    bool isOpen() const { return file_.isOpen(); }

    // Writes the bytes as they are.
    void write(std::string_view text) { put(text.data(), text.size()); }

    // Writes a line's content and then a line end (LF) if ended.
    void writeLine(std::string_view content, bool ended) {
        put(content.data(), content.size());
        if (ended) writeLineEnd();
    }

    // The same as write for text after which at least BlockCopy bytes may be read: it is copied
    // in whole blocks of that size, so a short text is one copy without a call.
    static constexpr std::size_t BlockCopy = 64;
    void writeUnbrokenBlock(std::string_view text) {
        if (text.size() <= capacity_ - used_) {
            CopyBlocks(buffer_.get() + used_, text.data(), text.size());
            used_ += text.size();
        } else {
            put(text.data(), text.size());
        }
    }

    // Writes one line end of the program's own, LF.
    void writeLineEnd() { put("\n", 1); }

    // Flushes, closes and puts the file in place; why a write or that failed, and then
    // the earlier file is untouched. A writer destroyed without close leaves it untouched
    // too.
    std::error_code close();

    // Flushes and closes, leaving the file to be put in place after one sync of many
    // (FileReplacement::finishWriting); why a write failed, and then nothing is left.
    host::Result<FileReplacement> closeForPlacing();

    // Closes without putting the file in place.
    void abandon();

    // Appending in place, for a caller that keeps the position in a local of its loop:
    // the buffer's free room (BlockCopy bytes of slack after its end take block copies'
    // overrun), and the position reached, handed back before any other call on the writer.
    struct Room {
        char* at;
        char* end;
    };
    Room room() { return {buffer_.get() + used_, buffer_.get() + capacity_}; }
    void commit(char* at) { used_ = static_cast<std::size_t>(at - buffer_.get()); }

    // Copies size bytes as whole blocks of BlockCopy, reading and writing up to
    // BlockCopy - 1 bytes past them: the caller's text allows the reads, and the slack
    // after the buffer's capacity takes the writes.
    static void CopyBlocks(char* to, const char* from, std::size_t size) {
        for (std::size_t done = 0; done < size; done += BlockCopy) std::memcpy(to + done, from + done, BlockCopy);
    }

private:
    static host::Result<TextWriter> Writing(host::Result<FileReplacement> file, FileWriteService& writes,
                                            std::uint64_t sizeHint);
    // A buffer smaller than a whole chunk grows before anything is written.
    bool growBuffer(std::size_t needed);
    void put(const char* data, std::size_t size) {
        if (size <= capacity_ - used_) {
            std::char_traits<char>::copy(buffer_.get() + used_, data, size);
            used_ += size;
        } else {
            putSlow(data, size);
        }
    }
    void putSlow(const char* data, std::size_t size);
    void flushBuffer();
    void writeOut(const char* data, std::size_t size);

    FileReplacement file_;
    FileWriteService* writes_ = nullptr;
    StreamBuffer buffer_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
    std::uint64_t written_ = 0;
    std::error_code error_;
};

}  // namespace host
