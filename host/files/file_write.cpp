/*
 * Routes file writes through a replaceable service; SystemFileWrites returns one shared instance
 * that calls write(2).
 */
#include "host/files/file_write.h"

#include <unistd.h>

namespace host {
namespace {

class SystemWrite final : public FileWriteService {
public:
    ssize_t write(int fd, const void* data, std::size_t size) override { return ::write(fd, data, size); }
};

}  // namespace

FileWriteService& SystemFileWrites() {
    static SystemWrite systemWrite;
    return systemWrite;
}

}  // namespace host
