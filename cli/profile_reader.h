// The user's profile for the settings, read-only: the user's own profile file, or a
// file named on the command line (for scripts and tests), read as the windowed program
// reads it.
#pragma once

#include "settings/settings_model.h"

#include <optional>
#include <string>

namespace cli {

struct OpenedProfile {
    ProfileReader reader;
    std::string error;  // empty when the profile can be read
};

// Without a file, the user's profile; a named file must exist and be a valid profile.
OpenedProfile OpenProfile(const std::optional<std::string>& file);

}  // namespace cli
