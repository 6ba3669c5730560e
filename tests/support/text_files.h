// Text streams for tests that expect them to open: a failure to open is a test failure,
// and the test goes on with a closed stream, whose reads and writes fail.
#pragma once

#include "host/files/text_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace testing_support {

inline host::TextReader OpenText(const std::string& hostPath) {
    auto reader = host::TextReader::Open(hostPath);
    EXPECT_TRUE(reader) << hostPath << ": " << reader.describe();
    return reader ? std::move(*reader) : host::TextReader();
}

inline host::TextWriter CreateText(const std::string& hostPath,
                                   host::FileWriteService& writes = host::SystemFileWrites()) {
    auto writer = host::TextWriter::Create(hostPath, writes);
    EXPECT_TRUE(writer) << hostPath << ": " << writer.describe();
    return writer ? std::move(*writer) : host::TextWriter();
}

}  // namespace testing_support
