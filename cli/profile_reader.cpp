#include "cli/profile_reader.h"

#include "host/files/file_kind.h"
#include "qt_core/profile_store.h"

#include <cerrno>
#include <memory>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace cli {
namespace {

// Why the named profile cannot be read, in the system's words; empty when it can.
std::string ProfileRefusal(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        const int reason = errno;
        // A file that is not there is a mistake on the command line, not a first start.
        if (reason == ENOENT) return file + ": no such profile file";
        if (reason == ELOOP) return file + ": cannot read the profile file: it is a loop of symbolic links";
        return file + ": cannot read the profile file: " + std::generic_category().message(reason);
    }
    if (std::error_code refusal = host::NotRegularReason(host::KindOfMode(st.st_mode)))
        return file + ": cannot read the profile file: " + refusal.message();
    if (::access(file.c_str(), R_OK) != 0)
        return file + ": cannot read the profile file: " + std::generic_category().message(errno);
    return {};
}

}  // namespace

OpenedProfile OpenProfile(const std::optional<std::string>& file) {
    std::shared_ptr<qt_core::ProfileStore> store;
    if (file) {
        if (std::string refusal = ProfileRefusal(*file); !refusal.empty()) return {{}, refusal};
        store = std::make_shared<qt_core::ProfileStore>(ProfileApplicationName, *file);
    } else {
        store = std::make_shared<qt_core::ProfileStore>(ProfileApplicationName);
    }
    return {[store](std::string_view key) { return store->readString(key); }, {}};
}

}  // namespace cli
