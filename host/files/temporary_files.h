// The files a replacement writes before it renames them into place: their names, their
// removal when a signal ends the run, and their removal by a later run once the run that
// made them is gone.
#pragma once

#include "host/files/directory_handle.h"

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace host {

// ".quorvel-PID-N-HEX.tmp": the process that writes it, and what keeps two of one run apart.
std::string TemporaryName(unsigned attempt);
// The process named in a temporary file's name, or nothing for a name of another form.
std::optional<pid_t> TemporaryNameOwner(std::string_view name);

// A temporary file that an interruption removes, from before it is created until it is
// renamed or removed. The directory must stay open as long as the registration lives.
// Registering and unregistering cost no system call.
class TemporaryRegistration {
public:
    TemporaryRegistration(const DirectoryHandle& directory, std::string_view name);
    ~TemporaryRegistration();
    TemporaryRegistration(const TemporaryRegistration&) = delete;
    TemporaryRegistration& operator=(const TemporaryRegistration&) = delete;

    const char* name() const { return name_; }
    // Removes the file by its name; safe inside a signal handler.
    void removeFile() const;

    // The one registered before this, which the signal handler walks to.
    const TemporaryRegistration* next() const { return next_.load(std::memory_order_relaxed); }

private:
    // Atomic because the handler may read it between any two instructions of a change.
    std::atomic<TemporaryRegistration*> next_{nullptr};
    TemporaryRegistration* previous_ = nullptr;
    int directory_;
    char name_[64];
};

// For the programs: SIGINT, SIGTERM and SIGHUP remove every registered temporary file and
// then end the process as the signal would have; SIGXFSZ is ignored, so that a file over
// the size limit fails like any write ("File too large") and the others go on.
void RemoveTemporariesOnInterrupt();

// This program's temporary files in the directory whose run is gone: this user's, made by
// a process that no longer exists.
std::vector<std::string> StaleTemporaries(const DirectoryHandle& directory);
// Removes them; the names of those removed.
std::vector<std::string> RemoveStaleTemporaries(const DirectoryHandle& directory);

}  // namespace host
