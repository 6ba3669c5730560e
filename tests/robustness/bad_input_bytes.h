// Bytes for bad-input tables: garbage with a fixed seed, and long runs.
#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace robustness {

// The same bytes on every machine (the engine's output is fixed by the standard). No
// colon, so no line of it can carry a definition-file keyword.
inline std::string GarbageWithoutColons(std::size_t size, unsigned seed = 1) {
    std::mt19937 engine(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(engine() & 0xff);
        if (byte == ':') byte = ';';
    }
    return bytes;
}

inline constexpr std::size_t MiB = 1024 * 1024;

}  // namespace robustness
