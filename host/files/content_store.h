// A folder of file contents kept by their fingerprint (ContentHash): one copy of each,
// shared by everything that names it. Files in it are never changed once written.
#pragma once

#include "host/files/directory_handle.h"
#include "host/result.h"

#include <string>
#include <string_view>
#include <system_error>

namespace host {

class ContentStore {
public:
    // The store in a native folder, made (with its parents) when missing.
    static Result<ContentStore> Open(const std::string& nativeDirectory);

    // Keeps a copy of the file at a host path under fingerprint unless the store holds
    // one. The copy is checked against the fingerprint as it is made: a file that changed
    // since it was fingerprinted is not kept (std::errc::operation_canceled).
    std::error_code keep(std::string_view hostPath, std::string_view fingerprint) const;

    bool holds(std::string_view fingerprint) const;
    // The native path of the contents kept under fingerprint.
    std::string pathOf(std::string_view fingerprint) const;

private:
    std::string directory_;
    DirectoryHandle handle_;
};

}  // namespace host
