/*
 * Runs LoadTemplateDefinitionFile against files in the DefinitionFixture directory, then checks
 * the messages recorded by the fixture and what ended up in the catalogue. A missing file is
 * created holding only Header and loads with no messages the next time. An entry that cannot be
 * opened, read or created yields exactly one message: the fixed CannotOpen text, a newline, then
 * the system's reason. The catalogue stays empty and an existing entry is left as it was.
 */
#include "catalogue/template_loader.h"

#include "definition_fixture.h"
#include "support/not_regular_entries.h"
#include "support/row_name.h"

#include <filesystem>
#include <unistd.h>

namespace {

using testing_support::ReadBytes;
using testing_support::WriteBytes;
using namespace std::string_literals;

class LoaderTest : public DefinitionFixture {
protected:
    // Every test uses this one file name inside the fixture directory.
    std::string path() const { return dir / "QUORVEL.DAT"; }
    void load() { show(LoadTemplateDefinitionFile(path(), catalogue)); }
    static bool RunningAsRoot() { return ::geteuid() == 0; }
};

const std::string CannotOpen = "Error: Cannot open or create new Quorvel template file";

TEST_F(LoaderTest, MissingFileIsCreatedWithTheHeaderAndReadsCleanTheNextTime) {
    // The file does not exist yet, so this first load creates it. The created file must hold
    // exactly the Header bytes.
    load();
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_EQ(catalogue.count(), 0);
    EXPECT_EQ(ReadBytes(path()), Header);

    Catalogue second;
    show(LoadTemplateDefinitionFile(path(), second));
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_EQ(second.count(), 0);
}

TEST_F(LoaderTest, HostSyntaxPathWorks) {
    WriteBytes(path(), std::string(Header) + "Template: t\r\nDescription: from a host path\r\n");
    // The same file is named with a backslash separator, and it must still load the one template.
    show(LoadTemplateDefinitionFile(dir.str() + "\\QUORVEL.DAT", catalogue));
    ASSERT_EQ(catalogue.count(), 1);
    EXPECT_STREQ(catalogue.at(0)->_get_description(&env), "from a host path");
}

TEST_F(LoaderTest, FileThatCannotBeCreatedIsReportedWithTheReason) {
    // The folders do not exist, so creating the file fails. The reason comes from the failed
    // create.
    show(LoadTemplateDefinitionFile(dir / "no/such/folder/QUORVEL.DAT", catalogue));
    EXPECT_EQ(messages(), (std::vector<std::string>{CannotOpen + "\nNo such file or directory"s}));
    EXPECT_EQ(catalogue.count(), 0);
}

class LoaderNotRegularTest : public LoaderTest,
                             public ::testing::WithParamInterface<testing_support::NotRegularEntry> {};

TEST_P(LoaderNotRegularTest, WhatIsNotARegularFileIsRefusedUnreadAndLeftAlone) {
    const auto& entry = GetParam();
    // The existing file is removed and replaced by the entry under test. Its type is recorded with
    // symlink_status so that a link itself is compared rather than its target.
    std::filesystem::remove(path());
    entry.place(path());
    auto kind = std::filesystem::symlink_status(path()).type();
    // Clears the recorded boxes so that only the messages from this load are compared.
    recorder.boxes.clear();
    load();
    EXPECT_EQ(messages(), (std::vector<std::string>{CannotOpen + "\n"s + entry.reason})) << entry.name;
    EXPECT_EQ(catalogue.count(), 0) << entry.name;
    // The entry must keep its type, so the loader neither replaced it nor created a regular file
    // in its place.
    EXPECT_EQ(std::filesystem::symlink_status(path()).type(), kind) << entry.name << " was replaced";
}

INSTANTIATE_TEST_SUITE_P(Entries, LoaderNotRegularTest, ::testing::ValuesIn(testing_support::NotRegularEntries()),
                         testing_support::ByRowName());

TEST_F(LoaderTest, FileWhoseReadFailsIsReportedAndNeverCreatedAnew) {
    // Reading this file fails at once, for root as for anybody.
    show(LoadTemplateDefinitionFile("/proc/self/mem", catalogue));
    // The file exists, so the reported reason is the read error, not a failure to create.
    EXPECT_EQ(messages(), (std::vector<std::string>{CannotOpen + "\nInput/output error"s}));
    EXPECT_EQ(catalogue.count(), 0);
}

TEST_F(LoaderTest, FileThatExistsButCannotBeReadIsReportedAndKept) {
    // Root can read the file despite its permissions, so the refusal this test expects cannot
    // happen.
    if (RunningAsRoot()) GTEST_SKIP() << "root reads files whatever their permissions";
    const std::string content = std::string(Header) + "Template: precious\r\n";
    WriteBytes(path(), content);
    std::filesystem::permissions(path(), std::filesystem::perms::none);
    recorder.boxes.clear();
    load();
    EXPECT_EQ(messages(), (std::vector<std::string>{CannotOpen + "\nPermission denied"s}));
    // Read permission is restored so that the test itself can check the content is byte for byte
    // unchanged.
    std::filesystem::permissions(path(), std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadBytes(path()), content);
}

}  // namespace
