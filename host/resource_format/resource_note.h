// Resource libraries carry their resource script in one ELF note. This reads a note
// segment as bytes, so it works on a loaded library's memory and on arbitrary input alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace host {

// The note's owner name and type; the assembler source that builds a resource library
// writes the same two values.
inline constexpr std::string_view ResourceNoteName = "QuorvelRes";
inline constexpr std::uint32_t ResourceNoteType = 1;  // descriptor: a text resource script

struct ResourceNoteSearch {
    enum class Outcome { Found, Absent, Damaged };
    Outcome outcome = Outcome::Absent;
    std::string_view script;  // Found: the descriptor, a view into the segment
    std::string problem;      // Damaged: what does not fit
};

// Walks the notes of one note segment whose notes are aligned to `alignment` bytes
// (8 for 8; anything else is taken as 4, the common case). Header fields are in the
// machine's own byte order. A second resource note in the segment counts as damage.
ResourceNoteSearch FindResourceNote(std::span<const unsigned char> segment, std::size_t alignment);

}  // namespace host
