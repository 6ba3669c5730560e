// The window position record kept under the profile key "WindowPos": nine little-endian
// 32-bit fields, 36 bytes, written whole and read back only for x and y.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace placement {

struct WindowPosRecord {
    static constexpr std::size_t Size = 36;

    std::uint32_t stateFlags = 0;
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t y = 0;  // lower-left corner, screen pixels, origin bottom left
    std::int32_t x = 0;
    std::uint32_t behind = 0;
    std::uint32_t window = 0;
    std::uint32_t reserved1 = 0;
    std::uint32_t reserved2 = 0;

    std::string encode() const;
    // Reads what there is: missing bytes count as zero, extra bytes are ignored.
    static WindowPosRecord Decode(std::string_view bytes);
};

}  // namespace placement
