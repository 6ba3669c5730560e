// Whether a path names an existing directory, in the terms the output-directory check uses.
#pragma once

#include "resources/problem.h"

#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr std::int32_t DIRECTORY_OK = 0;
inline constexpr std::int32_t DIRECTORY_IS_FILE = 10000;
inline constexpr std::int32_t DIRECTORY_BAD_DRIVE = 10001;
inline constexpr std::int32_t DIRECTORY_BAD_PATH = 10002;

// A drive letter that is not a letter or not present gives DIRECTORY_BAD_DRIVE; a path
// the file system cannot tell about (missing, invalid, empty) DIRECTORY_BAD_PATH; an
// existing non-directory DIRECTORY_IS_FILE.
std::int32_t CheckDirectory(std::string_view path);

// The problem a CheckDirectory code stands for, with the message the user is shown;
// nothing for DIRECTORY_OK. The one place the codes are read.
std::optional<Problem> DirectoryProblem(std::int32_t directoryCode);
