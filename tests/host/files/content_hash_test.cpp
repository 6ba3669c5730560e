// Fingerprints name stored contents on disk, so they must not depend on how the bytes
// arrive or on the machine.
#include "host/files/content_hash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(ContentHashTest, TheFingerprintIsPinnedAndTheSameHoweverTheBytesArrive) {
    // The format's own value for no bytes: stored names written by one build are read by the next.
    EXPECT_EQ(host::HashOf(""), "99aa06d3014798d86001c324468d497f");
    std::string bytes;
    for (int i = 0; i < 100000; ++i) bytes += static_cast<char>(i * 7919 % 251);
    const std::string whole = host::HashOf(bytes);
    for (std::size_t piece : {std::size_t{1}, std::size_t{63}, std::size_t{4096}, bytes.size()}) {
        host::ContentHash hash;
        for (std::size_t at = 0; at < bytes.size(); at += piece) hash.add(std::string_view(bytes).substr(at, piece));
        EXPECT_EQ(hash.hex(), whole) << "in pieces of " << piece;
    }
}

TEST(ContentHashTest, AnyChangedByteChangesTheFingerprint) {
    const std::string base = "line one\r\nline two\n\0tail"s;
    const std::string fingerprint = host::HashOf(base);
    EXPECT_EQ(fingerprint.size(), 32u);
    EXPECT_EQ(fingerprint.find_first_not_of("0123456789abcdef"), std::string::npos);
    for (std::size_t i = 0; i < base.size(); ++i) {
        std::string changed = base;
        changed[i] = static_cast<char>(changed[i] ^ 1);
        EXPECT_NE(host::HashOf(changed), fingerprint) << "byte " << i;
    }
    EXPECT_NE(host::HashOf(base + "\n"), fingerprint) << "a byte more";
    EXPECT_NE(host::HashOf(base.substr(1)), fingerprint) << "a byte less";
}

}  // namespace
