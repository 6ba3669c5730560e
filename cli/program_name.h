// How the command-line program names itself in its messages.
#pragma once

namespace cli {

inline constexpr const char* ProgramName = "quorvel-gen";

}  // namespace cli
