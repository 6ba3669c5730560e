// Stands in for the system's file writes where a writer is handed it: the first bytes go
// through, then every write fails with the given error, as on a disk that fills up part way.
#pragma once

#include "host/files/file_write.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include <unistd.h>

namespace testing_support {

class FailingWrites final : public host::FileWriteService {
public:
    explicit FailingWrites(std::size_t bytesBeforeFailure, int error = ENOSPC)
        : remaining_(bytesBeforeFailure), error_(error) {}
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    ssize_t write(int fd, const void* data, std::size_t size) override {
        if (remaining_ == 0) {
            errno = error_;
            return -1;
        }
        ssize_t done = ::write(fd, data, std::min(size, remaining_));
        if (done > 0) remaining_ -= static_cast<std::size_t>(done);
        return done;
    }

private:
    std::size_t remaining_;
    int error_;
};

}  // namespace testing_support
