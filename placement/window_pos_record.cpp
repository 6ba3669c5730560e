/*
 * Turns a WindowPosRecord into its 36-byte form and back. encode writes each of the nine fields as
 * four bytes, lowest first. Decode copies the input into a zero-filled buffer and reads the same
 * offsets back, so the order of encode's list and Decode's offsets must stay in step.
 */
#include "placement/window_pos_record.h"

namespace placement {

namespace {

// Appends the four bytes of value, lowest first: 0x01020304 becomes 04 03 02 01.
void Put(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

std::uint32_t Get(const std::array<unsigned char, WindowPosRecord::Size>& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    // Starts at the highest byte and shifts left for each lower one, so the bytes 04 03 02 01 give
    // back 0x01020304.
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
    return value;
}

}  // namespace

std::string WindowPosRecord::encode() const {
    std::string out;
    out.reserve(Size);
    for (std::uint32_t field : {stateFlags, static_cast<std::uint32_t>(height), static_cast<std::uint32_t>(width),
                                static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(x), behind, window,
                                reserved1, reserved2})
        Put(out, field);
    return out;
}

WindowPosRecord WindowPosRecord::Decode(std::string_view bytes) {
    // Zero-filled, so a short input leaves its missing fields 0: with 20 bytes, x and y are read,
    // and behind, window and both reserved fields stay 0.
    std::array<unsigned char, Size> padded{};
    for (std::size_t i = 0; i < bytes.size() && i < Size; ++i) padded[i] = static_cast<unsigned char>(bytes[i]);
    WindowPosRecord record;
    record.stateFlags = Get(padded, 0);
    record.height = static_cast<std::int32_t>(Get(padded, 4));
    record.width = static_cast<std::int32_t>(Get(padded, 8));
    record.y = static_cast<std::int32_t>(Get(padded, 12));
    record.x = static_cast<std::int32_t>(Get(padded, 16));
    record.behind = Get(padded, 20);
    record.window = Get(padded, 24);
    record.reserved1 = Get(padded, 28);
    record.reserved2 = Get(padded, 32);
    return record;
}

}  // namespace placement
