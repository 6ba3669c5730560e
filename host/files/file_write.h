// How the bytes of a written file reach the system. The program writes through the
// system's write; tests hand a writer a service that fails part way, as a full disk does.
#pragma once

#include <cstddef>

#include <sys/types.h>

namespace host {

class FileWriteService {
public:
    // The steps of replacing a file, told before each is taken, so that a test can stop or
    // interrupt a run at exactly that point.
    enum class Step { Create, Sync, Rename };

    virtual ~FileWriteService() = default;
    // As write(2): the number of bytes written, or -1 with errno set.
    virtual ssize_t write(int fd, const void* data, std::size_t size) = 0;
    virtual void before(Step) {}
};

// The system's write(2).
FileWriteService& SystemFileWrites();

}  // namespace host
