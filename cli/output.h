// The program's own lines on standard output and standard error, and paths as the user
// reads them.
#pragma once

#include "host/files/file_system.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace cli {

// Writes the text as it is.
void Write(std::FILE* stream, std::string_view text);

// The reason the first write of Write to standard output failed, or 0.
int StandardOutputError();

// "quorvel-gen: <text>" on standard error.
void Complain(std::string_view text);

// "quorvel-gen: warning: <text>" on standard error.
void Warn(std::string_view text);

// Paths are shown as the windowed program's boxes show them.
using host::DisplayPath;

// The text with every control byte (NUL, TAB, CR, ESC, ...; LF too unless keepLineFeeds)
// written as \xNN, so that a name from a catalogue cannot reach the terminal raw or split
// a tab-separated line.
std::string Printable(std::string_view text, bool keepLineFeeds = false);

// Whether the text holds a byte that Printable would escape (LF included).
bool HasControlBytes(std::string_view text);

// The text between double quotes, printable.
std::string Quote(std::string_view text);

}  // namespace cli
