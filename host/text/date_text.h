// The host's standard date text, "Wed Jun 30 21:49:08 1993\n": always the C locale's
// names and layout, so that each field sits at its fixed offset whatever the user's
// locale (the year at 20 to 23 for years 1000 to 9999).
#pragma once

#include <ctime>
#include <string>

namespace host {

std::string StandardDateText(const std::tm& time);

// The standard date text of the local time now.
std::string LocalDateText();

}  // namespace host
