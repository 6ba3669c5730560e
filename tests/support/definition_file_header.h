// The three lines a template definition file starts with, exactly as the program
// writes them when it creates the file.
#pragma once

#include <string>

namespace testing_support {

inline const std::string DefinitionFileHeader =
    "ToolName: Dravon Quorvel\nFileType: Template Definition File\nVersion: 0 6 0\n";

}  // namespace testing_support
