/*
 * Tests ProfileStore, which keeps string and binary values in a QSettings INI file in user scope,
 * under a group named after the application. Reads return std::nullopt for an absent key and
 * writes return a std::error_code. Each test points QSettings at its own temporary folder and, to
 * see what really reached the disk, copies the file into a second unread folder through
 * reopenFromDisk().
 */
#include "qt_core/profile_store.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <filesystem>

#include "support/gui_test_environment.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace {

using qt_core::ProfileStore;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// Each test gets a profile folder of its own; Qt caches each profile file it has read,
// so a fresh folder is also the way to read what is really on disk.
class ProfileStoreTest : public testing::Test {
protected:
    // All tests run in one process, so the user-scope INI path must be redirected before any
    // profile access.
    void SetUp() override { useFolder(folder.path()); }
    // Points QSettings back at the shared test directory, so later code does not use a temporary
    // folder that is about to be deleted.
    void TearDown() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, testing_support::TestProfileDirectory());
    }

    static void useFolder(const std::filesystem::path& path) {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(path.string()));
    }
    // The file the tests expect ProfileStore to write for the application name "Quorvel".
    std::filesystem::path profileFile() const { return folder.path() / "Quorvel" / "Quorvel.ini"; }

    // Copies the profile to a folder Qt has not read yet and reads from there from now on.
    void reopenFromDisk() {
        // The copy sits in the same relative place under reread, so the same store now reads the
        // copied bytes.
        const std::filesystem::path copy = reread.path() / "Quorvel" / "Quorvel.ini";
        WriteBytes(copy, ReadBytes(profileFile()));
        useFolder(reread.path());
    }

    TempDir folder;
    TempDir reread;
    // Declared after both folders, so they exist before the store is used. Its name is also the
    // group the file must contain.
    ProfileStore profile{"Quorvel"};
};

// An absent key reads as nullopt, while a key written with "" reads as "", both before and after a
// reload from disk.
TEST_F(ProfileStoreTest, AbsentKeyIsToldApartFromAnEmptyValue) {
    EXPECT_EQ(profile.readString("Author"), std::nullopt);
    ASSERT_EQ(profile.writeString("Author", ""), std::error_code());
    EXPECT_EQ(profile.readString("Author"), "");
    reopenFromDisk();
    EXPECT_EQ(profile.readString("Author"), "");
    EXPECT_EQ(profile.readString("Company"), std::nullopt);
    const std::string onDisk = ReadBytes(profileFile());
    EXPECT_NE(onDisk.find("[Quorvel]"), std::string::npos);
    EXPECT_NE(onDisk.find("Author="), std::string::npos);
}

struct StringCase {
    const char* name;
    std::string value;
};

class ProfileStringTest : public ProfileStoreTest, public testing::WithParamInterface<StringCase> {};

// Each value is written, reloaded from a fresh copy and compared byte for byte.
TEST_P(ProfileStringTest, StringsSurviveTheFileExactly) {
    ASSERT_EQ(profile.writeString("Directory", GetParam().value), std::error_code());
    reopenFromDisk();
    EXPECT_EQ(profile.readString("Directory"), GetParam().value);
}

// Every value holds something the INI syntax or QSettings gives a meaning (separators, quotes,
// comment marks, blanks, the @ByteArray prefix, line breaks, non-ASCII), plus one long path.
INSTANTIATE_TEST_SUITE_P(Values, ProfileStringTest,
                         testing::Values(StringCase{"a drive path", "c:\\odparts"},
                                         StringCase{"a path ending in a backslash", "c:\\odparts\\public\\"},
                                         StringCase{"an ampersand", "Math & Statistics"},
                                         StringCase{"a comma", "a, b"},
                                         StringCase{"what looks like a byte array", "@ByteArray(x)"},
                                         StringCase{"quotes", "\"quoted\""},
                                         StringCase{"a semicolon", "semi;colon"},
                                         StringCase{"an equals sign", "key=value"},
                                         StringCase{"a leading hash", "#not a comment"},
                                         StringCase{"blanks around", " padded "},
                                         StringCase{"characters beyond ASCII", "Zoë 日本 🙂"},
                                         StringCase{"a line feed", "line\nbreak"},
                                         StringCase{"259 characters", std::string(259, 'p')}),
                         testing_support::ByRowName());

TEST_F(ProfileStoreTest, BinaryDataIsStoredAsDataAndComesBackByteForByte) {
    std::string record(36, '\0');
    // i * 37 + 3 wraps modulo 256 and gives varied bytes: 3, 40, 77, and so on.
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>(i * 37 + 3);
    // Line breaks and '=' sit inside the data, where a plain INI value would break.
    record[5] = '\n';
    record[6] = '\r';
    record[7] = '=';
    record[35] = static_cast<char>(0xFF);
    ASSERT_EQ(profile.writeData("WindowPos", record), std::error_code());
    const std::string onDisk = ReadBytes(profileFile());
    EXPECT_NE(onDisk.find("WindowPos="), std::string::npos);
    // The raw data must be written in QSettings' byte-array form, not as text.
    EXPECT_NE(onDisk.find("@ByteArray("), std::string::npos) << onDisk;
    reopenFromDisk();
    EXPECT_EQ(profile.readData("WindowPos"), record);
    EXPECT_EQ(profile.readData("Missing"), std::nullopt);
}

TEST_F(ProfileStoreTest, ApplicationNamesAreSeparateGroups) {
    ProfileStore other("Other");
    ASSERT_EQ(profile.writeString("Author", "mine"), std::error_code());
    EXPECT_EQ(other.readString("Author"), std::nullopt);
    ASSERT_EQ(other.writeString("Author", "theirs"), std::error_code());
    EXPECT_EQ(profile.readString("Author"), "mine");
}

// QSettings splits unquoted commas into a list, but a hand-edited value must still read back as
// one string.
TEST_F(ProfileStoreTest, CommasEditedInByHandReadAsOneString) {
    WriteBytes(profileFile(), "[Quorvel]\r\nCompany=Acme, Inc\r\n");
    EXPECT_EQ(profile.readString("Company"), "Acme, Inc");
}

template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    // N - 1 drops the literal's terminating NUL but keeps any embedded NULs, which a const char*
    // constructor would stop at.
    return std::string(literal, N - 1);
}

struct GarbageCase {
    const char* name;
    std::string bytes;
};

class GarbageProfileTest : public ProfileStoreTest, public testing::WithParamInterface<GarbageCase> {};

// A file that cannot be parsed reads as empty, and the next write replaces it with a valid
// profile.
TEST_P(GarbageProfileTest, ReadsAsDefaultsAndIsReplacedByTheNextWrite) {
    WriteBytes(profileFile(), GetParam().bytes);
    EXPECT_EQ(profile.readString("Author"), std::nullopt);
    EXPECT_EQ(profile.readData("WindowPos"), std::nullopt);
    ASSERT_EQ(profile.writeString("Author", "new"), std::error_code());
    reopenFromDisk();
    EXPECT_EQ(profile.readString("Author"), "new");
}

INSTANTIATE_TEST_SUITE_P(Contents, GarbageProfileTest,
                         testing::Values(GarbageCase{"broken groups and keys",
                                                     Bytes("[Quorvel\n\xff\xfe\x00\x01=\n[[[]]]\nAuthor\n\\\\\\\n=====\n")},
                                         GarbageCase{"NUL and high bytes", Bytes("\0\0\x80\x81\xc3(\n[\n=\n")},
                                         GarbageCase{"an executable's header", Bytes("\x7f" "ELF\x02\x01\x01\0\0\0")}),
                         testing_support::ByRowName());

// Lines that parse before the damage are still found.
TEST_F(ProfileStoreTest, DamagedProfileKeepsTheEntriesThatStillParse) {
    WriteBytes(profileFile(), "[Quorvel]\nAuthor=old\n[Other\nbroken\n");
    EXPECT_EQ(profile.readString("Author"), "old");
    EXPECT_EQ(profile.readString("Company"), std::nullopt);
}

TEST_F(ProfileStoreTest, UnreadableProfileReadsAsDefaultsAndRefusesWrites) {
    // A folder where the file should be keeps out every user, root included.
    std::filesystem::create_directories(profileFile());
    EXPECT_EQ(profile.readString("Author"), std::nullopt);
    EXPECT_EQ(profile.readData("WindowPos"), std::nullopt);
    // Writing onto a directory fails, and the store reports std::errc::io_error instead of
    // throwing.
    EXPECT_EQ(profile.writeString("Author", "x"), std::errc::io_error);
    EXPECT_EQ(profile.writeData("WindowPos", "xy"), std::errc::io_error);
}

}  // namespace
