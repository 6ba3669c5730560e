#include "cli/profile_reader.h"

#include "qt_core/profile_store.h"

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace cli {

OpenedProfile OpenProfile(const std::optional<std::string>& file) {
    std::shared_ptr<qt_core::ProfileStore> store;
    if (file) {
        // A named file that is not there is a mistake on the command line, not a first start.
        std::error_code error;
        if (!std::filesystem::exists(*file, error)) return {{}, *file + ": no such profile file"};
        if (!std::filesystem::is_regular_file(*file, error) || ::access(file->c_str(), R_OK) != 0)
            return {{}, *file + ": cannot read the profile file"};
        store = std::make_shared<qt_core::ProfileStore>(ProfileApplicationName, *file);
    } else {
        store = std::make_shared<qt_core::ProfileStore>(ProfileApplicationName);
    }
    return {[store](std::string_view key) { return store->readString(key); }, {}};
}

}  // namespace cli
