// Writing replaces a file whole or not at all, never through a link; reading takes
// regular files only.
#include "host/files/text_stream.h"

#include "support/failing_writes.h"
#include "support/not_regular_entries.h"
#include "support/row_name.h"
#include "support/small_file_system.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// Creates a writer, writes all the text and returns close's result; a failed Create returns its
// error before anything is written. The default seam is the real system, replaced by a failing one
// in the full-disk test.
std::error_code WriteWhole(const std::string& hostPath, const std::string& text,
                           host::FileWriteService& writes = host::SystemFileWrites()) {
    auto writer = host::TextWriter::Create(hostPath, writes);
    if (!writer) return writer.error();
    writer->write(text);
    return writer->close();
}

// Counts a folder's entries, used to show that no temporary file is left beside the target.
std::size_t EntriesIn(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
}

using testing_support::NotRegularEntry;

class RegularInputTest : public ::testing::TestWithParam<NotRegularEntry> {};

// Each kind of entry that is not a regular file is placed at "entry", and Open must fail with that
// row's own message.
TEST_P(RegularInputTest, EverythingButARegularFileIsRefusedBeforeReading) {
    const auto& row = GetParam();
    TempDir dir;
    row.place(dir.path() / "entry");
    auto reader = host::TextReader::Open(dir / "entry");
    EXPECT_FALSE(reader) << row.name;
    EXPECT_EQ(reader.error().message(), row.reason) << row.name;
}

// Adds a link to "/" to the shared rows: the link is followed and refused as a directory, unlike a
// link to a regular file, which is read.
std::vector<NotRegularEntry> NotRegularInputs() {
    auto rows = testing_support::NotRegularEntries();
    rows.push_back({"link to a directory",
                    [](const fs::path& p) { fs::create_directory_symlink("/", p); }, "Is a directory", true});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Entries, RegularInputTest, ::testing::ValuesIn(NotRegularInputs()),
                         testing_support::ByRowName());

// Open follows a link to a regular file, and readLine gives the CRLF back as a single LF.
TEST(RegularInputTest, ALinkToARegularFileIsRead) {
    TempDir dir;
    WriteBytes(dir / "real.txt", "line\r\n");
    fs::create_symlink(dir / "real.txt", dir / "link.txt");
    auto reader = host::TextReader::Open(dir / "link.txt");
    ASSERT_TRUE(reader) << reader.describe();
    std::string line;
    EXPECT_EQ(reader->readLine(line), host::TextReader::Result::Line);
    EXPECT_EQ(line, "line\n");
}

TEST(RegularInputTest, ALineTooLongForMemoryIsAFailedReadNotACrash) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit this test sets";
#else
    TempDir dir;
    // A gigabyte without a line end, sparse on disk.
    {
        std::ofstream create(dir / "huge.txt");
    }
    // resize_file makes a sparse 1 GiB file of zero bytes with no line end, so the reader has
    // nothing that ends the line.
    fs::resize_file(dir / "huge.txt", std::uintmax_t{1} << 30);
    // The address-space limit is set only in a forked child, so the test process keeps its memory;
    // the child exits 0 only when the read failed with not_enough_memory, and 1 otherwise.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 256u << 20 is 256 MiB, a quarter of the line, so the whole line cannot be held in
        // memory.
        rlimit limit{256u << 20, 256u << 20};
        ::setrlimit(RLIMIT_AS, &limit);
        auto reader = host::TextReader::Open(dir / "huge.txt");
        std::string_view content;
        bool ended = false;
        bool failed = reader && reader->readLine(content, ended) == host::TextReader::Result::Error &&
                      reader->error() == std::errc::not_enough_memory;
        ::_exit(failed ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal means the reader crashed instead of failing the read.
    ASSERT_TRUE(WIFEXITED(status)) << "the reader crashed (signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the read did not fail with \"not enough memory\"";
#endif
}

// A link to a file and a dangling link are each replaced by a regular file of their own; the
// linked file keeps its bytes and the dangling target is never made.
TEST(FileReplacementTest, ALinkIsReplacedItselfAndWhatItLeadsToIsUntouched) {
    TempDir outside;
    TempDir dir;
    WriteBytes(outside / "precious.txt", "precious");
    fs::create_symlink(outside / "precious.txt", dir / "out.txt");
    fs::create_symlink(outside / "nowhere.txt", dir / "dangling.txt");

    // An empty error_code converts to false, so EXPECT_FALSE means the write succeeded.
    EXPECT_FALSE(WriteWhole(dir / "out.txt", "new\n"));
    EXPECT_FALSE(WriteWhole(dir / "dangling.txt", "new\n"));

    EXPECT_EQ(ReadBytes(outside / "precious.txt"), "precious");
    EXPECT_FALSE(fs::exists(outside / "nowhere.txt"));
    for (const char* name : {"out.txt", "dangling.txt"}) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.path() / name))) << name;
        EXPECT_EQ(ReadBytes(dir.path() / name), "new\n") << name;
    }
}

// Under umask 027 a new file gets 0666 without 027, which is 0640, while a replaced file keeps its
// 0604 instead of taking the umask's result.
TEST(FileReplacementTest, NewFilesGetTheUsualModeAndReplacedOnesKeepTheirs) {
    TempDir dir;
    WriteBytes(dir / "kept.txt", "old");
    fs::permissions(dir / "kept.txt", fs::perms(0604));
    // The umask is process-wide, so it is put back right after both writes, before any ASSERT can
    // leave the test early.
    mode_t previous = ::umask(027);
    std::error_code fresh = WriteWhole(dir / "fresh.txt", "x");
    std::error_code replaced = WriteWhole(dir / "kept.txt", "x");
    ::umask(previous);
    ASSERT_FALSE(fresh) << fresh.message();
    ASSERT_FALSE(replaced) << replaced.message();
    EXPECT_EQ(fs::status(dir / "fresh.txt").permissions(), fs::perms(0640));
    EXPECT_EQ(fs::status(dir / "kept.txt").permissions(), fs::perms(0604));
}

// Root regenerating into a user's component must leave the user's files the user's.
TEST(FileReplacementTest, AReplacedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    TempDir dir;
    // Each mode is checked in turn, including execute bits; the replacement must keep the uid, gid
    // and all twelve mode bits.
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0755}}) {
        WriteBytes(dir / "theirs.txt", "old");
        ASSERT_EQ(::chown((dir / "theirs.txt").c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod((dir / "theirs.txt").c_str(), mode), 0);
        ASSERT_FALSE(WriteWhole(dir / "theirs.txt", "new"));
        struct stat st {};
        ASSERT_EQ(::stat((dir / "theirs.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u) << std::oct << mode;
        EXPECT_EQ(st.st_gid, 65534u) << std::oct << mode;
        EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(ReadBytes(dir / "theirs.txt"), "new");
    }
}

class FileReplacementTest : public ::testing::TestWithParam<NotRegularEntry> {};

// Each kind of entry that is neither a regular file nor a link is refused with the row's message,
// and ReplacementRefusal must agree without writing; the entry keeps its type and nothing is added
// beside it.
TEST_P(FileReplacementTest, WhatIsNotARegularFileOrALinkIsNeverReplaced) {
    const auto& row = GetParam();
    TempDir dir;
    row.place(dir.path() / "entry");
    auto before = fs::symlink_status(dir.path() / "entry").type();
    std::error_code error = WriteWhole(dir / "entry", "x");
    EXPECT_EQ(error.message(), row.reason) << row.name;
    EXPECT_EQ(host::ReplacementRefusal(dir / "entry").message(), row.reason) << row.name;
    EXPECT_EQ(fs::symlink_status(dir.path() / "entry").type(), before) << row.name;
    EXPECT_EQ(EntriesIn(dir.path()), 1u) << row.name;
}

std::vector<NotRegularEntry> NotRegularEntriesButLinks() {
    std::vector<NotRegularEntry> rows;
    for (const auto& row : testing_support::NotRegularEntries())
        if (!row.isLink) rows.push_back(row);  // a link is replaced itself
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Entries, FileReplacementTest, ::testing::ValuesIn(NotRegularEntriesButLinks()),
                         testing_support::ByRowName());

// Skipped as root, whom permission bits do not stop; otherwise replacing a read-only file fails
// with permission_denied and the old bytes stay.
TEST(FileReplacementTest, AFileTheUserMayNotWriteIsKept) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    TempDir dir;
    WriteBytes(dir / "locked.txt", "locked");
    fs::permissions(dir / "locked.txt", fs::perms::owner_read);
    EXPECT_EQ(WriteWhole(dir / "locked.txt", "x"), std::errc::permission_denied);
    EXPECT_EQ(ReadBytes(dir / "locked.txt"), "locked");
}

// big is 262144 bytes, more than the 100000 given to the failing seam and four times the 64 KiB
// file system, so both paths run out of space partway through.
TEST(FileReplacementTest, AFullDiskKeepsTheEarlierFileAndLeavesNothingBehind) {
    const std::string big(256 * 1024, 'b');
    // The same failure from the write seam everywhere, and from a real file system where
    // one can be mounted.
    {
        TempDir dir;
        WriteBytes(dir / "out.txt", "earlier");
        testing_support::FailingWrites full(100000);
        EXPECT_EQ(WriteWhole(dir / "out.txt", big, full), std::errc::no_space_on_device);
        EXPECT_EQ(ReadBytes(dir / "out.txt"), "earlier");
        EXPECT_EQ(EntriesIn(dir.path()), 1u);
    }
    // If the small file system cannot be mounted, the test is skipped with its reason, after the
    // seam case has already run.
    testing_support::SmallFileSystem disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.refusal();
    WriteBytes(disk.path() / "out.txt", "earlier");
    std::error_code error = WriteWhole((disk.path() / "out.txt").string(), big);
    EXPECT_EQ(error, std::errc::no_space_on_device) << error.message();
    EXPECT_EQ(ReadBytes(disk.path() / "out.txt"), "earlier");
    // One entry: the earlier file, with the partial temporary removed.
    EXPECT_EQ(EntriesIn(disk.path()), 1u);
}

}  // namespace
