// Output places where files cannot be written: every file that fails is named in the
// one failure box (or the component directory alone, when it cannot be made), every
// other file is still generated, and nothing already there is lost.
#include "support/failing_writes.h"
#include "support/generate_fixture.h"
#include "support/small_file_system.h"
#include "support/row_name.h"
#include "messages/message_catalogue.h"

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

struct OutputRow {
    const char* name;
    bool permissionsOnly;  // root writes anyway, so such a row cannot fail for root
    std::function<void(testing_support::GenerationSetup&)> spoil;
    std::vector<std::string> failed;     // generated names, in template order
    std::vector<std::string> generated;  // generated names that still appear
    std::vector<std::string> kept;       // files under the output directory that hold "kept"
    const char* reason;                  // the system's, for every failed file or the component directory
    bool componentBlocked = false;       // the component directory cannot be made: the one failure
};

void PrintTo(const OutputRow& row, std::ostream* out) { *out << row.name; }

class BadOutputDirectory : public ::testing::TestWithParam<OutputRow>, protected testing_support::GenerationSetup {};
class BadOutputDirectory_Links : public ::testing::Test, protected testing_support::GenerationSetup {};

TEST_P(BadOutputDirectory, NamesEveryFileThatFailed) {
    const OutputRow& row = GetParam();
    if (row.permissionsOnly && ::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    WriteBytes(install.path() / "part.src", "%%partname%%\r\n");
    addTemplate({{"part.src", "%%filename%%.src"}, {"part.src", "blocked\\inner.src"}, {"part.src", "other.src"}});
    row.spoil(*this);

    GenerationResult result = testing_support::GenerateAndShow(context, recorder);

    // MessageCatalogueText is pinned by its own table of literal texts (message_catalogue_test).
    std::string expected = MessageCatalogueText(MessageId::FilesNotGenerated);
    for (const auto& name : row.failed)
        expected += "\n\n" + generatedPath(name) + "\n" + MessageCatalogueText(MessageId::OutputFileNotOpened) + "\n" +
                    row.reason;
    if (row.componentBlocked)
        expected += "\n\n" + component().string() + "\n" +
                    MessageCatalogueText(MessageId::ComponentDirectoryNotCreated) + "\n" + row.reason;
    EXPECT_EQ(result.status, GenerationResult::Status::FilesFailed);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].title, "Error");
    EXPECT_EQ(recorder.boxes[0].text, expected);
    for (const auto& name : row.generated) EXPECT_EQ(ReadBytes(component() / name), "MyPart\r\n") << name;
    for (const auto& name : row.kept) EXPECT_EQ(ReadBytes(output.path() / name), "kept") << name;
}

INSTANTIATE_TEST_SUITE_P(Places, BadOutputDirectory, ::testing::Values(
    OutputRow{"a generated name whose parent is a regular file", false,
              [](testing_support::GenerationSetup& setup) {
                  WriteBytes(setup.component() / "blocked", "kept");
              },
              {"blocked\\inner.src"}, {"mypart.src", "other.src"}, {"mypart/blocked"}, "Not a directory"},
    OutputRow{"the component directory name is taken by a file", false,
              [](testing_support::GenerationSetup& setup) {
                  WriteBytes(setup.component(), "kept");
              },
              {}, {}, {"mypart"}, "File exists", true},
    OutputRow{"an output directory without write permission", true,
              [](testing_support::GenerationSetup& setup) {
                  fs::permissions(setup.output.path(), fs::perms::owner_read | fs::perms::owner_exec);
              },
              {}, {}, {}, "Permission denied", true}),
    testing_support::ByRowName());

// A disk that fills up while a file is written: the file that was there stays whole,
// nothing half-written is left, and the box says what the system said.
class FullDisk : public ::testing::Test, protected testing_support::GenerationSetup {
protected:
    // A template too big for the small disk, and a small one after it, generated into
    // the given output directory.
    void addBigAndSmall(const fs::path& outputDirectory) {
        symbols.addSymbol(&env, "outputpath", outputDirectory.string());
        WriteBytes(install.path() / "big.src", std::string(256 * 1024, 'b') + "%%partname%%\r\n");
        WriteBytes(install.path() / "small.src", "%%partname%%\r\n");
        addTemplate({{"big.src", "%%filename%%.src"}, {"small.src", "other.src"}});
        WriteBytes(outputDirectory / "mypart" / "mypart.src", "kept");
    }

    static std::string NotWritten(const fs::path& file) {
        return "\n\n" + file.string() + "\n" + MessageCatalogueText(MessageId::OutputFileNotWritten) +
               "\nNo space left on device";
    }

    static std::vector<std::string> Listing(const fs::path& directory) {
        std::vector<std::string> names;
        // The component's record is not one of the generated files.
        for (const auto& entry : fs::directory_iterator(directory))
            if (entry.path().filename() != ".quorvel") names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FullDisk, AWriteThatFailsPartWayKeepsTheEarlierFile) {
    addBigAndSmall(output.path());
    testing_support::FailingWrites full(100 * 1024);
    context.fileWrites = &full;
    EXPECT_EQ(testing_support::GenerateAndShow(context, recorder).status, GenerationResult::Status::FilesFailed);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    // The small file fails as well: the seam refuses every write once the disk is full.
    EXPECT_EQ(recorder.boxes[0].text, MessageCatalogueText(MessageId::FilesNotGenerated) +
                                          NotWritten(component() / "mypart.src") +
                                          NotWritten(component() / "other.src"));
    EXPECT_EQ(ReadBytes(component() / "mypart.src"), "kept");
    EXPECT_EQ(Listing(component()), std::vector<std::string>{"mypart.src"});
}

TEST_F(FullDisk, ARealFullDiskKeepsTheEarlierFileAndFreesItsSpace) {
    testing_support::SmallFileSystem disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.refusal();
    addBigAndSmall(disk.path());
    const fs::path generated = disk.path() / "mypart";
    EXPECT_EQ(testing_support::GenerateAndShow(context, recorder).status, GenerationResult::Status::FilesFailed);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text,
              MessageCatalogueText(MessageId::FilesNotGenerated) + NotWritten(generated / "mypart.src"));
    EXPECT_EQ(ReadBytes(generated / "mypart.src"), "kept");
    // The room the failed file took is given back, so the next file fits.
    EXPECT_EQ(ReadBytes(generated / "other.src"), "MyPart\r\n");
    EXPECT_EQ(Listing(generated), (std::vector<std::string>{"mypart.src", "other.src"}));
}

TEST_F(BadOutputDirectory_Links, ALinkInTheComponentDirectoryIsReplacedNotWrittenThrough) {
    testing_support::TempDir outside;
    WriteBytes(outside / "victim.txt", "untouched");
    WriteBytes(install.path() / "part.src", "%%partname%%\r\n");
    addTemplate({{"part.src", "xok"}, {"part.src", "dangling"}});
    fs::create_directories(component());
    fs::create_symlink(outside / "victim.txt", component() / "xok");
    fs::create_symlink(outside / "absent.txt", component() / "dangling");

    EXPECT_EQ(testing_support::GenerateAndShow(context, recorder).status, GenerationResult::Status::Completed);
    EXPECT_EQ(ReadBytes(outside / "victim.txt"), "untouched");
    EXPECT_FALSE(fs::exists(outside / "absent.txt"));
    for (const char* name : {"xok", "dangling"}) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(component() / name))) << name;
        EXPECT_EQ(ReadBytes(component() / name), "MyPart\r\n") << name;
    }
}

}  // namespace
