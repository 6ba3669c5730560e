// What the windowed program does with its command line: it takes no arguments, but
// --help and --version are answered on standard output without a window system, as a
// terminal user expects of any program.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The text for --help or --version when the first argument asks for one (arguments
// exclude the program's path); nothing otherwise, and the window starts as always.
std::optional<std::string> InformationRequested(const std::vector<std::string>& arguments);
