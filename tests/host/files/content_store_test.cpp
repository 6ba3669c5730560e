// Contents kept once by their fingerprint, checked as they are copied.
#include "host/files/content_store.h"

#include "host/files/content_hash.h"
#include "support/temp_dir.h"
#include "support/text_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// The store is checked empty first, then one keep, then a second keep of the same fingerprint
// after the source is gone; the second keep succeeding shows that a held fingerprint is answered
// without touching the source.
TEST(ContentStoreTest, AFileIsKeptOnceReadOnlyAndFoundByItsFingerprint) {
    TempDir dir;
    // 200000 bytes with a CRLF at the end, so the copy spans more than one small buffer and line
    // ends must come through byte for byte.
    const std::string bytes = std::string(200000, 'x') + "\r\nend";
    WriteBytes(dir.path() / "template.src", bytes);
    const std::string fingerprint = host::HashOf(bytes);
    // The store's parent folder "deep" does not exist yet, so Open has to make the missing levels.
    auto store = host::ContentStore::Open((dir.path() / "deep" / "store").string());
    ASSERT_TRUE(store) << store.describe();
    EXPECT_FALSE(store->holds(fingerprint));
    EXPECT_EQ(store->keep((dir.path() / "template.src").string(), fingerprint), std::error_code());
    ASSERT_TRUE(store->holds(fingerprint));
    EXPECT_EQ(ReadBytes(store->pathOf(fingerprint)), bytes);
    struct stat st {};
    ASSERT_EQ(::stat(store->pathOf(fingerprint).c_str(), &st), 0);
    // 0222 masks the write bits of owner, group and others; any one of them set fails the check.
    EXPECT_EQ(st.st_mode & 0222, 0u) << "kept contents are never written again";
    // Kept already: the source is not read again, so even its loss changes nothing.
    fs::remove(dir.path() / "template.src");
    EXPECT_EQ(store->keep((dir.path() / "template.src").string(), fingerprint), std::error_code());
    // One entry: the kept copy, with no duplicate and no temporary file from either keep.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "deep" / "store"), {}), 1);
}

TEST(ContentStoreTest, AFileThatChangedSinceItWasFingerprintedIsNotKept) {
    TempDir dir;
    WriteBytes(dir.path() / "template.src", "changed since");
    const std::string stale = host::HashOf("as it was read");
    auto store = host::ContentStore::Open((dir.path() / "store").string());
    ASSERT_TRUE(store);
    // The fingerprint names bytes other than the file now holds, so keep answers
    // operation_canceled: the copy is checked against the fingerprint before it is kept.
    EXPECT_EQ(store->keep((dir.path() / "template.src").string(), stale), std::errc::operation_canceled);
    EXPECT_FALSE(store->holds(stale));
    EXPECT_TRUE(fs::is_empty(dir.path() / "store")) << "no copy and no temporary file left";
}

TEST(ContentStoreTest, OnlyFingerprintsNameStoredContents) {
    TempDir dir;
    WriteBytes(dir.path() / "template.src", "x");
    auto store = host::ContentStore::Open((dir.path() / "store").string());
    ASSERT_TRUE(store);
    // None of these is 32 lowercase hex digits like a fingerprint: empty, a path out of the store,
    // capitals, a separator, and a non-hex letter.
    for (const char* name : {"", "../outside", "ABCDEF", "a/b", "0123456789abcdefg"}) {
        EXPECT_EQ(store->keep((dir.path() / "template.src").string(), name), std::errc::invalid_argument) << name;
        EXPECT_FALSE(store->holds(name)) << name;
    }
    // The "../outside" name must not have written beside the store.
    EXPECT_FALSE(fs::exists(dir.path() / "outside"));
}

}  // namespace
