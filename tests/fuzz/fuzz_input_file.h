// One scratch file per fuzzing process, rewritten for every input.
#pragma once

#include "support/temp_dir.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzing {

inline const testing_support::TempDir& ScratchDir() {
    // Lives until the process exits, so the directory goes when the run ends normally.
    static const testing_support::TempDir dir;
    return dir;
}

// Writes the input to name inside the scratch directory and answers its path.
inline std::string WriteInput(std::string_view name, const std::uint8_t* data, std::size_t size) {
    std::string path = ScratchDir() / name;
    testing_support::WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
    return path;
}

}  // namespace fuzzing
