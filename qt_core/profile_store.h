// The user's profile: strings and binary data by application name and key, kept in the
// INI file of the user's configuration (organisation and application "Quorvel"), one
// group per application name. A profile that cannot be read reads as empty; of one that
// is damaged, the entries that can still be parsed are read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace qt_core {

class ProfileStore {
public:
    explicit ProfileStore(std::string applicationName);
    // The same profile kept in a file of the caller's choosing (scripts and tests).
    ProfileStore(std::string applicationName, std::string iniFile);

    // Nothing when the key was never written (or the profile cannot be read); a value
    // written empty reads back empty.
    std::optional<std::string> readString(std::string_view key) const;
    // std::errc::io_error when the profile could not be written.
    std::error_code writeString(std::string_view key, std::string_view value);

    // Raw bytes, stored as binary data rather than text.
    std::optional<std::string> readData(std::string_view key) const;
    std::error_code writeData(std::string_view key, std::string_view bytes);

private:
    std::string applicationName_;
    std::string iniFile_;  // empty: the user's own profile
};

}  // namespace qt_core
