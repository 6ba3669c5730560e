#include "support/small_file_system.h"

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

namespace testing_support {

SmallFileSystem::SmallFileSystem(std::size_t bytes) {
    std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("quorvel-test", dir_.str().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
        mounted_ = true;
    } else {
        refusal_ = std::string("cannot mount a small tmpfs here: ") + std::strerror(errno);
    }
}

SmallFileSystem::~SmallFileSystem() {
    // Detached, so that a file a failed test left open cannot keep it mounted.
    if (mounted_) ::umount2(dir_.str().c_str(), MNT_DETACH);
}

}  // namespace testing_support
