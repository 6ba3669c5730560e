// The program's own lines on standard output and standard error, and paths as the user
// reads them.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace cli {

// Writes the text as it is.
void Write(std::FILE* stream, std::string_view text);

// "quorvel-gen: <text>" on standard error.
void Complain(std::string_view text);

// "quorvel-gen: warning: <text>" on standard error.
void Warn(std::string_view text);

// The native form of a host path ("/" between directories, drives resolved); the host
// path itself when it names an absent drive.
std::string DisplayPath(std::string_view hostPath);

// The text between double quotes.
std::string Quote(std::string_view text);

}  // namespace cli
