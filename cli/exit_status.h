// The exit statuses of quorvel-gen, which scripts rely on.
#pragma once

namespace cli {

inline constexpr int ExitSuccess = 0;
// A check refused the request, the catalogue could not be read, or `check` found problems.
inline constexpr int ExitRefused = 1;
// Generation ran but at least one file was not generated (or, in a dry run, would not be).
inline constexpr int ExitFilesFailed = 2;
// status: the component is not in step with its record or its template, or holds conflicts.
inline constexpr int ExitNotInStep = 3;
// The command line itself was wrong; nothing was read or written.
inline constexpr int ExitUsage = 64;

}  // namespace cli
