/*
 * Walks the ELF notes packed in one note segment. Before reading any part of a note, it checks
 * that the header, the name and the descriptor each fit inside the segment. It answers a view of
 * the descriptor of the single note whose type and owner name mark it as the resource note. All
 * offsets are 64-bit, so adding 32-bit header sizes to them cannot overflow.
 */
#include "host/resource_format/resource_note.h"

#include <cstring>
#include <string>

namespace host {
namespace {

constexpr std::uint64_t NoteHeaderSize = 12;  // namesz, descsz, type

// The alignment must be a power of two. With 4, 23 rounds to 24 and 24 stays 24.
std::uint64_t AlignUp(std::uint64_t value, std::uint64_t alignment) {
    return (value + alignment - 1) & ~(alignment - 1);
}

// memcpy is used instead of a pointer cast because offset need not leave the address aligned for a
// uint32_t. The caller has already checked that four bytes exist there.
std::uint32_t ReadWord(std::span<const unsigned char> bytes, std::uint64_t offset) {
    std::uint32_t word;
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    return word;
}

using NoteSearch = Result<std::optional<std::string_view>>;

NoteSearch Damaged(std::string what, std::uint64_t offset) {
    return {ResourceError::DamagedNote, std::move(what) + " (note at offset " + std::to_string(offset) + ")"};
}

bool IsResourceNoteName(std::span<const unsigned char> name) {
    // The name is stored with its terminating NUL, and namesz counts it.
    return name.size() == ResourceNoteName.size() + 1 &&
           std::memcmp(name.data(), ResourceNoteName.data(), ResourceNoteName.size()) == 0 &&
           name.back() == '\0';
}

}  // namespace

NoteSearch FindResourceNote(std::span<const unsigned char> segment, std::size_t alignment) {
    // Only 4 or 8 ever reach AlignUp, so its power-of-two rule always holds.
    const std::uint64_t align = alignment == 8 ? 8 : 4;
    const std::uint64_t size = segment.size();
    std::optional<std::string_view> script;
    std::uint64_t offset = 0;
    while (offset < size) {
        if (size - offset < NoteHeaderSize) return Damaged("a note header is cut short", offset);
        const std::uint32_t nameSize = ReadWord(segment, offset);
        const std::uint32_t descriptorSize = ReadWord(segment, offset + 4);
        const std::uint32_t type = ReadWord(segment, offset + 8);
        // 64-bit sums of 32-bit sizes cannot wrap.
        const std::uint64_t nameStart = offset + NoteHeaderSize;
        if (nameStart + nameSize > size) return Damaged("a note's name runs past its segment", offset);
        // The header and the name are padded together. For example, with align 4 and an 11-byte
        // name, 12 + 11 = 23 rounds to 24, so the descriptor begins 24 bytes after offset.
        const std::uint64_t descriptorStart = offset + AlignUp(NoteHeaderSize + nameSize, align);
        const std::uint64_t descriptorEnd = descriptorStart + descriptorSize;
        if (descriptorEnd > size) return Damaged("a note's descriptor runs past its segment", offset);

        if (type == ResourceNoteType && IsResourceNoteName(segment.subspan(nameStart, nameSize))) {
            if (script) return Damaged("a second resource note follows the first", offset);
            script = std::string_view(reinterpret_cast<const char*>(segment.data() + descriptorStart), descriptorSize);
        }
        // The last note's padding may be left out at the segment's end.
        offset = AlignUp(descriptorEnd, align);
    }
    // A segment of zero bytes never enters the loop and yields an empty optional, not an error.
    return script;
}

}  // namespace host
