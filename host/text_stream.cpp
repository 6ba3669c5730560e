/*
 * Reads and writes text files through C stdio opened in binary mode, converting line ends by hand.
 * TextReader fills a 64 KiB buffer, cuts lines at LF and drops a CR just before one. TextWriter
 * gathers text in a string with each LF made CRLF, and writes whenever 64 KiB have gathered and
 * again on close. Each class owns its FILE and closes it on destruction; a move hands the file
 * over and leaves the source closed. OpenNative, shared by both classes and ReadWholeFile, turns
 * host paths into native ones.
 */
#include "text_stream.h"

#include "file_system.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace host {
namespace {

constexpr std::size_t ReadChunk = 64 * 1024;
constexpr std::size_t WriteChunk = 64 * 1024;

// Sets error on every outcome and clears it on success. A path with no native form, or an empty
// one, reports no_such_device. A failed fopen reports errno, or EIO when fopen left errno at zero;
// that is why errno is cleared first.
std::FILE* OpenNative(std::string_view hostPath, const char* mode, std::error_code& error) {
    auto native = ToNativePath(hostPath);
    if (!native || native->empty()) {
        error = std::make_error_code(std::errc::no_such_device);
        return nullptr;
    }
    errno = 0;
    std::FILE* file = std::fopen(native->c_str(), mode);
    if (!file) {
        error = std::error_code(errno ? errno : EIO, std::generic_category());
        return nullptr;
    }
    error.clear();
    return file;
}

}  // namespace

TextReader::~TextReader() { close(); }

// Delegates to move assignment. The members' defaults make this a closed reader, so the close() in
// there does nothing.
TextReader::TextReader(TextReader&& other) noexcept { *this = std::move(other); }

TextReader& TextReader::operator=(TextReader&& other) noexcept {
    if (this != &other) {
        // The reader's own file is closed first so that it is not leaked when replaced.
        close();
        file_ = std::exchange(other.file_, nullptr);
        buffer_ = std::move(other.buffer_);
        position_ = std::exchange(other.position_, 0);
        filled_ = std::exchange(other.filled_, 0);
        failed_ = std::exchange(other.failed_, false);
    }
    return *this;
}

TextReader TextReader::Open(std::string_view hostPath, std::error_code& error) {
    TextReader reader;
    reader.file_ = OpenNative(hostPath, "rb", error);
    if (reader.file_) {
        // A directory opens fine but cannot be read: report it as unreadable now.
        int probe = std::fgetc(reader.file_);
        if (probe == EOF && std::ferror(reader.file_)) {
            error = std::error_code(errno ? errno : EIO, std::generic_category());
            reader.close();
            return reader;
        }
        // The probe byte is pushed back so that the first readLine still sees it; at end of file
        // nothing is pushed.
        if (probe != EOF) std::ungetc(probe, reader.file_);
        // Only an open reader gets a buffer, and refill reads as many bytes as its size.
        reader.buffer_.resize(ReadChunk);
    }
    return reader;
}

// Returns false both at end of file and on a read error. The error is kept in failed_, so later
// calls stop at once and readLine can tell the two cases apart.
bool TextReader::refill() {
    if (!file_ || failed_) return false;
    position_ = 0;
    filled_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (filled_ == 0 && std::ferror(file_)) failed_ = true;
    return filled_ > 0;
}

TextReader::Result TextReader::readLine(std::string& line) {
    line.clear();
    if (!file_) return Result::Error;
    for (;;) {
        // Each pass takes what is buffered, so a line longer than the buffer is gathered across
        // several refills.
        if (position_ == filled_ && !refill()) break;
        const char* start = buffer_.data() + position_;
        std::size_t available = filled_ - position_;
        const void* lf = std::memchr(start, '\n', available);
        if (lf) {
            std::size_t take = static_cast<std::size_t>(static_cast<const char*>(lf) - start) + 1;
            line.append(start, take);
            position_ += take;
            // Only a CR directly before the LF is dropped: "a\r\n" becomes "a\n", while a final
            // "a\r" with no LF stays as it is.
            if (line.size() >= 2 && line[line.size() - 2] == '\r') line.erase(line.size() - 2, 1);
            return Result::Line;
        }
        line.append(start, available);
        position_ = filled_;
    }
    // A failed read gives Error even when part of a line was gathered. Otherwise a last line
    // without an LF comes back as Line, and End comes only once nothing at all is left.
    if (failed_) return Result::Error;
    return line.empty() ? Result::End : Result::Line;
}

void TextReader::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

TextWriter::~TextWriter() { close(); }

TextWriter::TextWriter(TextWriter&& other) noexcept { *this = std::move(other); }

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
    if (this != &other) {
        close();
        file_ = std::exchange(other.file_, nullptr);
        buffer_ = std::move(other.buffer_);
        failed_ = std::exchange(other.failed_, false);
    }
    return *this;
}

TextWriter TextWriter::Create(std::string_view hostPath, std::error_code& error) {
    TextWriter writer;
    writer.file_ = OpenNative(hostPath, "wb", error);
    if (writer.file_) writer.buffer_.reserve(WriteChunk + 2);
    return writer;
}

// Copies the text run by run up to each LF and appends CRLF in its place. The buffer is flushed
// only after a run has been added, so one long run can take it well past WriteChunk first.
void TextWriter::write(std::string_view text) {
    if (!file_) return;
    while (!text.empty()) {
        auto lf = text.find('\n');
        std::string_view run = text.substr(0, lf);
        buffer_.append(run);
        if (lf != std::string_view::npos) {
            buffer_.append("\r\n", 2);
            text.remove_prefix(lf + 1);
        } else {
            text = {};
        }
        if (buffer_.size() >= WriteChunk) flushBuffer();
    }
}

void TextWriter::flushBuffer() {
    // A short write sets failed_, but the buffer is dropped anyway; the failure shows only in what
    // close returns.
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
    buffer_.clear();
}

// A second call finds no file and returns the earlier outcome again.
bool TextWriter::close() {
    if (!file_) return !failed_;
    flushBuffer();
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

bool ReadWholeFile(std::string_view hostPath, std::string& contents, std::error_code& error) {
    contents.clear();
    std::FILE* file = OpenNative(hostPath, "rb", error);
    if (!file) return false;
    char chunk[ReadChunk];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) contents.append(chunk, got);
    bool ok = !std::ferror(file);
    // A read error is always reported as EIO rather than the stream's errno.
    if (!ok) error = std::error_code(EIO, std::generic_category());
    std::fclose(file);
    return ok;
}

}  // namespace host
