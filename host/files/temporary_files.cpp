#include "host/files/temporary_files.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

constexpr std::string_view Prefix = ".quorvel-";
constexpr std::string_view Suffix = ".tmp";

// The registered files, newest first. Only the program's one thread changes the list; a
// signal handler interrupting it on that thread must find it whole, so a node is added
// and taken out by a single store of a forward link.
std::atomic<TemporaryRegistration*> Registered{nullptr};

void RemoveRegisteredAndReraise(int signal) {
    const int saved = errno;
    for (const TemporaryRegistration* entry = Registered.load(std::memory_order_relaxed); entry; entry = entry->next())
        entry->removeFile();
    errno = saved;
    // The handler was installed to run once: the signal now does what it does by default.
    std::raise(signal);
}

}  // namespace

std::string TemporaryName(unsigned attempt) {
    static unsigned counter = 0;
    auto tick = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    char name[64];
    std::snprintf(name, sizeof name, ".quorvel-%ld-%u-%llx.tmp", static_cast<long>(::getpid()), counter++ + attempt,
                  tick & 0xFFFFFFFFull);
    return name;
}

std::optional<pid_t> TemporaryNameOwner(std::string_view name) {
    if (name.size() <= Prefix.size() + Suffix.size() || !name.starts_with(Prefix) || !name.ends_with(Suffix))
        return std::nullopt;
    name.remove_prefix(Prefix.size());
    long pid = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || pid <= 0 || end == name.data() || *end != '-') return std::nullopt;
    return static_cast<pid_t>(pid);
}

TemporaryRegistration::TemporaryRegistration(const DirectoryHandle& directory, std::string_view name)
    : directory_(directory.fd()) {
    const std::size_t size = std::min(name.size(), sizeof name_ - 1);
    std::memcpy(name_, name.data(), size);
    name_[size] = '\0';
    TemporaryRegistration* head = Registered.load(std::memory_order_relaxed);
    next_.store(head, std::memory_order_relaxed);
    if (head) head->previous_ = this;
    std::atomic_signal_fence(std::memory_order_release);
    Registered.store(this, std::memory_order_relaxed);
}

TemporaryRegistration::~TemporaryRegistration() {
    TemporaryRegistration* next = next_.load(std::memory_order_relaxed);
    if (previous_) {
        previous_->next_.store(next, std::memory_order_relaxed);
    } else {
        Registered.store(next, std::memory_order_relaxed);
    }
    std::atomic_signal_fence(std::memory_order_release);
    if (next) next->previous_ = previous_;
}

void TemporaryRegistration::removeFile() const { ::unlinkat(directory_, name_, 0); }

void RemoveTemporariesOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = RemoveRegisteredAndReraise;
    action.sa_flags = SA_RESETHAND;
    sigfillset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

namespace {

// Calls found(name) for each temporary file in the directory whose run is gone.
template <typename Found>
void ForEachStale(const DirectoryHandle& directory, Found found) {
    const int listing = ::openat(directory.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    const uid_t me = ::geteuid();
    while (const dirent* entry = ::readdir(entries)) {
        const std::optional<pid_t> owner = TemporaryNameOwner(entry->d_name);
        if (!owner || *owner == ::getpid()) continue;
        struct stat st {};
        if (::fstatat(directory.fd(), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != me) continue;
        // A process of that number that exists may be the run itself; only one that is
        // gone for certain has left its file behind.
        if (::kill(*owner, 0) == 0 || errno != ESRCH) continue;
        found(std::string(entry->d_name));
    }
    ::closedir(entries);
}

}  // namespace

std::vector<std::string> StaleTemporaries(const DirectoryHandle& directory) {
    std::vector<std::string> names;
    ForEachStale(directory, [&](std::string name) { names.push_back(std::move(name)); });
    return names;
}

std::vector<std::string> RemoveStaleTemporaries(const DirectoryHandle& directory) {
    std::vector<std::string> removed;
    ForEachStale(directory, [&](std::string name) {
        if (::unlinkat(directory.fd(), name.c_str(), 0) == 0) removed.push_back(std::move(name));
    });
    return removed;
}

}  // namespace host
