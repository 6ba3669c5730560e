// Entries that stand where a regular file belongs but are none, each with the reason the
// program gives for refusing it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace testing_support {

struct NotRegularEntry {
    const char* name;
    void (*place)(const std::filesystem::path&);
    const char* reason;
    bool isLink = false;
};

// A named pipe (an ordinary open of it blocks), a link to a device that never ends, a
// directory and a socket.
inline const std::vector<NotRegularEntry>& NotRegularEntries() {
    static const std::vector<NotRegularEntry> entries = {
        {"named pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "Is a named pipe, not a regular file"},
        {"link to a device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "Is a device, not a regular file", true},
        {"directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "Is a directory"},
        {"socket",
         [](const std::filesystem::path& p) {
             int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             p.string().copy(address.sun_path, sizeof address.sun_path - 1);
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << p;
             ::close(fd);
         },
         "Is a socket, not a regular file"},
    };
    return entries;
}

}  // namespace testing_support
