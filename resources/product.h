// The product's name and version: the tool symbols, the window title, the profile's
// application name.
#pragma once

inline constexpr const char* ProductName = "Quorvel";
inline constexpr const char* ProductVersion = "Beta 1";
inline constexpr const char* HelpFileName = "QUORVEL.HLP";
