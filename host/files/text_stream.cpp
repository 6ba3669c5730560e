#include "host/files/text_stream.h"

#include "host/files/file_kind.h"
#include "host/files/file_system.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

// Big enough that system calls cost little next to the copying (256 KiB took a tenth off
// generating the benchmark template against 64 KiB), small enough that a read chunk and
// a write chunk stay in the processor's cache while a chunk is expanded.
constexpr std::size_t ReadChunk = TextReader::ReadChunk;
constexpr std::size_t WriteChunk = 256 * 1024;
// How much is written before the device is asked to start on it: a file smaller than
// this costs no extra call, and a large one keeps the device busy while it is made.
constexpr std::uint64_t WriteBackStep = 1024 * 1024;
// The smallest buffer a stream starts with: a small file's whole contents.
constexpr std::size_t SmallestBuffer = 4096;

// A buffer for about size bytes, no larger than chunk.
std::size_t BufferFor(std::uint64_t size, std::size_t chunk) {
    std::size_t buffer = SmallestBuffer;
    while (buffer < chunk && buffer < size) buffer *= 2;
    return buffer;
}

// A buffer of size bytes and the slack after them, all zero to begin with, so that block
// copies past the end of what was read read bytes that are defined. From calloc: a large
// buffer comes as fresh zero pages, each touched only once used, so that a small file
// costs no more for the large buffer than for a small one.
StreamBuffer AllocateWithSlack(std::size_t size, std::size_t slack) {
    char* bytes = static_cast<char*>(std::calloc(size + slack, 1));
    if (!bytes) throw std::bad_alloc();
    return StreamBuffer(bytes);
}

std::error_code LastError() { return {errno ? errno : EIO, std::generic_category()}; }

Result<int> OpenNative(std::string_view hostPath, int flags) {
    auto native = ToNativePath(hostPath);
    if (!native || native->empty()) return std::make_error_code(std::errc::no_such_device);
    int fd;
    do {
        fd = ::open(native->c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return LastError();
    return fd;
}

// Bytes read, 0 at the end of the file, -1 on failure.
ssize_t ReadSome(int fd, char* into, std::size_t size) {
    ssize_t got;
    do {
        got = ::read(fd, into, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

}  // namespace

TextReader::~TextReader() { close(); }

TextReader::TextReader(TextReader&& other) noexcept { *this = std::move(other); }

TextReader& TextReader::operator=(TextReader&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        hash_ = std::exchange(other.hash_, nullptr);
        permissions_ = std::exchange(other.permissions_, 0);
        size_ = std::exchange(other.size_, 0);
        buffer_ = std::move(other.buffer_);
        capacity_ = std::exchange(other.capacity_, 0);
        position_ = std::exchange(other.position_, 0);
        filled_ = std::exchange(other.filled_, 0);
        failed_ = std::exchange(other.failed_, false);
        ended_ = std::exchange(other.ended_, false);
        error_ = std::exchange(other.error_, {});
    }
    return *this;
}

Result<TextReader> TextReader::Open(std::string_view hostPath, ContentHash* hash) {
    // Asked before opening, since opening a socket fails with an obscure reason and one
    // of a device may have effects of its own.
    if (auto info = QueryPathInfo(hostPath)) {
        if (std::error_code refusal = NotRegularReason(info->kind)) return refusal;
    }
    // Non-blocking, so that a named pipe put in the file's place since cannot hold the
    // open up; what was opened is checked again below.
    host::Result<int> fd = OpenNative(hostPath, O_RDONLY | O_NONBLOCK);
    if (!fd) return fd.error();
    struct stat st {};
    std::error_code error = ::fstat(*fd, &st) != 0 ? LastError() : NotRegularReason(KindOfMode(st.st_mode));
    if (error) {
        ::close(*fd);
        return error;
    }
    TextReader reader;
    reader.fd_ = *fd;
    reader.hash_ = hash;
    reader.permissions_ = st.st_mode & 0777;
    reader.size_ = static_cast<std::uint64_t>(st.st_size);
    // One more byte than the file, so that its end shows in the first read.
    reader.capacity_ = BufferFor(reader.size_ + 1, ReadChunk);
    reader.buffer_ = AllocateWithSlack(reader.capacity_, ReadableAfterLine);
    if (!reader.fill() && reader.failed_) return reader.error_;
    return reader;
}

bool TextReader::fill() {
    if (failed_ || ended_) return false;
    std::size_t pending = filled_ - position_;
    if (position_ > 0) {
        // Only the start of a line that crosses the buffer's end is moved.
        if (pending > 0) std::memmove(buffer_.get(), buffer_.get() + position_, pending);
        position_ = 0;
        filled_ = pending;
    }
    if (filled_ == capacity_ && !grow()) return false;
    ssize_t got = ReadSome(fd_, buffer_.get() + filled_, capacity_ - filled_);
    if (got < 0) {
        failed_ = true;
        error_ = LastError();
        return false;
    }
    if (got == 0) {
        ended_ = true;
        return false;
    }
    if (hash_) hash_->add(std::string_view(buffer_.get() + filled_, static_cast<std::size_t>(got)));
    filled_ += static_cast<std::size_t>(got);
    return true;
}

bool TextReader::grow() {
    // A line longer than the buffer: memory grows with the longest line only, and a line
    // too long for memory is a failed read like any other.
    try {
        if (capacity_ > std::numeric_limits<std::size_t>::max() / 4) throw std::bad_alloc();
        std::size_t grown = capacity_ * 2;
        auto bigger = AllocateWithSlack(grown, ReadableAfterLine);
        std::memcpy(bigger.get(), buffer_.get(), filled_);
        buffer_ = std::move(bigger);
        capacity_ = grown;
        return true;
    } catch (const std::bad_alloc&) {
        failed_ = true;
        error_ = std::make_error_code(std::errc::not_enough_memory);
        return false;
    }
}

TextReader::Result TextReader::readLineAcrossFill(std::string_view& content, bool& ended) {
    content = {};
    ended = false;
    if (fd_ < 0) return Result::Error;
    // The inline part has searched what the buffer holds.
    std::size_t searched = filled_;
    for (;;) {
        std::size_t pending = filled_ - position_;
        if (searched == filled_) {
            if (!fill()) break;
            searched = pending;
        }
        if (const void* lf = std::memchr(buffer_.get() + searched, '\n', filled_ - searched))
            return takeLineTo(static_cast<const char*>(lf), content, ended);
        searched = filled_;
    }
    return takeLastLine(content);
}

TextReader::Result TextReader::takeLastLine(std::string_view& content) {
    if (failed_) return Result::Error;
    if (position_ == filled_) return Result::End;
    // The last line, without a line end: a CR at its end is an ordinary byte.
    content = std::string_view(buffer_.get() + position_, filled_ - position_);
    position_ = filled_;
    return Result::Line;
}

TextReader::Result TextReader::readLines(std::string_view& lines) {
    lines = {};
    if (fd_ < 0) return Result::Error;
    std::size_t searched = position_;
    for (;;) {
        // The last LF of the buffer ends its whole lines; searched from the end, it is
        // found within a line's length.
        const char* data = buffer_.get();
        if (const void* lf = ::memrchr(data + searched, '\n', filled_ - searched)) {
            const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1;
            lines = std::string_view(data + position_, end - position_);
            position_ = end;
            return Result::Line;
        }
        // Only what the read adds is searched again.
        const std::size_t pending = filled_ - position_;
        if (!fill()) break;
        searched = pending;
    }
    return takeLastLine(lines);
}

TextReader::Result TextReader::readLine(std::string& line) {
    std::string_view content;
    bool ended = false;
    Result result = readLine(content, ended);
    try {
        line.assign(content);
        if (ended) line += '\n';
    } catch (const std::bad_alloc&) {
        line.clear();
        failed_ = true;
        error_ = std::make_error_code(std::errc::not_enough_memory);
        return Result::Error;
    }
    return result;
}

void TextReader::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

TextWriter::~TextWriter() { abandon(); }

TextWriter::TextWriter(TextWriter&& other) noexcept { *this = std::move(other); }

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
    if (this != &other) {
        abandon();
        file_ = std::move(other.file_);
        writes_ = std::exchange(other.writes_, nullptr);
        buffer_ = std::move(other.buffer_);
        capacity_ = std::exchange(other.capacity_, 0);
        used_ = std::exchange(other.used_, 0);
        written_ = std::exchange(other.written_, 0);
        error_ = std::exchange(other.error_, {});
    }
    return *this;
}

Result<TextWriter> TextWriter::Create(std::string_view hostPath, FileWriteService& writes,
                                      unsigned newFilePermissions) {
    return Writing(FileReplacement::Begin(hostPath, newFilePermissions, writes), writes, WriteChunk);
}

Result<TextWriter> TextWriter::Create(const DirectoryHandle& directory, std::string_view name,
                                      FileWriteService& writes, unsigned newFilePermissions, std::uint64_t sizeHint) {
    return Writing(FileReplacement::Begin(directory, name, newFilePermissions, writes), writes, sizeHint);
}

Result<TextWriter> TextWriter::Writing(Result<FileReplacement> file, FileWriteService& writes, std::uint64_t sizeHint) {
    if (!file) return file.error();
    TextWriter writer;
    writer.file_ = std::move(*file);
    writer.writes_ = &writes;
    writer.capacity_ = BufferFor(sizeHint, WriteChunk);
    writer.buffer_ = AllocateWithSlack(writer.capacity_, BlockCopy);
    return writer;
}

bool TextWriter::growBuffer(std::size_t needed) {
    if (capacity_ >= WriteChunk) return false;
    std::size_t grown = capacity_;
    while (grown < WriteChunk && grown - used_ < needed) grown *= 2;
    StreamBuffer bigger = AllocateWithSlack(grown, BlockCopy);
    std::memcpy(bigger.get(), buffer_.get(), used_);
    buffer_ = std::move(bigger);
    capacity_ = grown;
    return capacity_ - used_ >= needed;
}

void TextWriter::putSlow(const char* data, std::size_t size) {
    if (!file_.isOpen()) return;
    if (growBuffer(size)) {
        std::memcpy(buffer_.get() + used_, data, size);
        used_ += size;
        return;
    }
    flushBuffer();
    if (size >= capacity_) {
        writeOut(data, size);
        return;
    }
    std::memcpy(buffer_.get(), data, size);
    used_ = size;
}

void TextWriter::flushBuffer() {
    if (used_ > 0) writeOut(buffer_.get(), used_);
    used_ = 0;
}

void TextWriter::writeOut(const char* data, std::size_t size) {
    // After one failure the file is wrong whatever follows; close reports it.
    if (error_) return;
    const std::uint64_t before = written_;
    while (size > 0) {
        ssize_t done = writes_->write(file_.fd(), data, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            error_ = done < 0 ? LastError() : std::make_error_code(std::errc::io_error);
            return;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
        written_ += static_cast<std::uint64_t>(done);
    }
    if (written_ / WriteBackStep > before / WriteBackStep) file_.startWriteBack(written_);
}

std::error_code TextWriter::close() {
    if (!file_.isOpen()) return error_;
    flushBuffer();
    if (error_) {
        file_.discard();
    } else {
        error_ = file_.commit();
    }
    buffer_.reset();
    capacity_ = 0;
    return error_;
}

Result<FileReplacement> TextWriter::closeForPlacing() {
    if (!file_.isOpen()) return error_ ? error_ : std::make_error_code(std::errc::bad_file_descriptor);
    flushBuffer();
    if (!error_) error_ = file_.finishWriting();
    buffer_.reset();
    capacity_ = 0;
    if (error_) {
        file_.discard();
        return error_;
    }
    return std::move(file_);
}

void TextWriter::abandon() {
    file_.discard();
    buffer_.reset();
    capacity_ = 0;
    used_ = 0;
}

}  // namespace host
