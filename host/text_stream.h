// Text files as the program sees them: CRLF on disk, a single LF in memory.
// Files are opened in binary; every other byte, NUL included, passes unchanged.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace host {

class TextReader {
public:
    enum class Result { Line, End, Error };

    TextReader() = default;
    ~TextReader();
    TextReader(TextReader&& other) noexcept;
    TextReader& operator=(TextReader&& other) noexcept;
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // Opens a host path for reading; on failure the reader is closed and error tells why
    // (std::errc::no_such_file_or_directory for a missing file).
    static TextReader Open(std::string_view hostPath, std::error_code& error);

    bool isOpen() const { return file_ != nullptr; }

    // Reads the next whole line, its LF included when it has one; "\r\n" arrives as "\n",
    // a lone CR stays. End when nothing is left, Error when the read failed.
    Result readLine(std::string& line);

    void close();

private:
    bool refill();

    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool failed_ = false;
};

class TextWriter {
public:
    TextWriter() = default;
    ~TextWriter();
    TextWriter(TextWriter&& other) noexcept;
    TextWriter& operator=(TextWriter&& other) noexcept;
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Creates the file or empties an existing one.
    static TextWriter Create(std::string_view hostPath, std::error_code& error);

    bool isOpen() const { return file_ != nullptr; }

    // Writes text, each LF as CRLF.
    void write(std::string_view text);

    // Flushes and closes; false when any write failed.
    bool close();

private:
    void flushBuffer();

    std::FILE* file_ = nullptr;
    std::string buffer_;
    bool failed_ = false;
};

// Reads a whole file's bytes; false when it cannot be opened or read.
bool ReadWholeFile(std::string_view hostPath, std::string& contents, std::error_code& error);

}  // namespace host
