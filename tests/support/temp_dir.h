// A fresh directory under the system's temporary folder, removed with everything in it.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // A path inside the directory.
    std::string operator/(std::string_view name) const { return (path_ / name).string(); }
    // A table row's path, written with <dir> standing for this directory.
    std::string resolve(std::string_view pattern) const;

private:
    std::filesystem::path path_;
};

// A table row's text with each placeholder (such as <dir>) replaced by its path.
std::string FillPlaceholders(std::string text,
                             std::initializer_list<std::pair<std::string_view, std::string>> places);

// Writes bytes exactly as given, creating parent directories.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
// Reads bytes exactly as they are on disk.
std::string ReadBytes(const std::filesystem::path& file);

}  // namespace testing_support
