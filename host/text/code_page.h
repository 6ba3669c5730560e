// Text for display: the host's code page is UTF-8, but a definition file written in code
// page 437 is shown as that code page rather than as replacement characters. Display
// only; the bytes the program stores and writes never pass through here.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing
// above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// The character that a byte of code page 437 shows, as a code point.
char32_t Cp437CodePoint(unsigned char byte);

// UTF-8 text as it stands; anything else read as code page 437 and given as UTF-8.
std::string DisplayTextAsUtf8(std::string_view bytes);

}  // namespace host
