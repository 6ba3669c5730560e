// A real, small file system that fills up: a tmpfs mounted over a fresh directory for as
// long as the object lives. Mounting needs root; where it is refused, reason says why
// and the test skips.
#pragma once

#include "support/temp_dir.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace testing_support {

class SmallFileSystem {
public:
    explicit SmallFileSystem(std::size_t bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    // Why it could not be mounted.
    const std::string& refusal() const { return refusal_; }
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    TempDir dir_;
    bool mounted_ = false;
    std::string refusal_;
};

}  // namespace testing_support
