// Resource libraries carry their resource script in one ELF note. This reads a note
// segment as bytes, so it works on a loaded library's memory and on arbitrary input alike.
#pragma once

#include "host/resource_format/resource_error.h"
#include "host/result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace host {

// The note's owner name and type; the assembler source that builds a resource library
// writes the same two values.
inline constexpr std::string_view ResourceNoteName = "QuorvelRes";
inline constexpr std::uint32_t ResourceNoteType = 1;  // descriptor: a text resource script

// Walks the notes of one note segment whose notes are aligned to `alignment` bytes
// (8 for 8; anything else is taken as 4, the common case). Header fields are in the
// machine's own byte order. Answers the resource note's descriptor, a view into the
// segment, or nothing when the segment holds no resource note. A segment whose notes do
// not fit it, or that holds a second resource note, is ResourceError::DamagedNote with
// what does not fit.
Result<std::optional<std::string_view>> FindResourceNote(std::span<const unsigned char> segment,
                                                         std::size_t alignment);

}  // namespace host
