// Output places where files cannot be written: every file that fails is named in the
// one failure box, every other file is still generated, and nothing already there is lost.
#include "support/generation_setup.h"
#include "row_name.h"
#include "shell/message_catalogue.h"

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
};

void PrintTo(const OutputRow& row, std::ostream* out) { *out << row.name; }

class BadOutputDirectory : public ::testing::TestWithParam<OutputRow>, protected testing_support::GenerationSetup {};

TEST_P(BadOutputDirectory, NamesEveryFileThatFailed) {
    const OutputRow& row = GetParam();
    if (row.permissionsOnly && ::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    WriteBytes(install.path() / "part.src", "%%partname%%\r\n");
    addTemplate({{"part.src", "%%filename%%.src"}, {"part.src", "blocked\\inner.src"}, {"part.src", "other.src"}});
    row.spoil(*this);

    GenerationResult result = RunGenerateCommand(context);

    std::string expected = MessageCatalogueText(MessageId::FilesNotGenerated);
    for (const auto& name : row.failed)
        expected += "\n\n" + generatedPath(name) + "\n" + MessageCatalogueText(MessageId::OutputFileNotOpened);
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
              {"blocked\\inner.src"}, {"mypart.src", "other.src"}, {"mypart/blocked"}},
    OutputRow{"the component directory name is taken by a file", false,
              [](testing_support::GenerationSetup& setup) {
                  WriteBytes(setup.component(), "kept");
              },
              {"mypart.src", "blocked\\inner.src", "other.src"}, {}, {"mypart"}},
    OutputRow{"an output directory without write permission", true,
              [](testing_support::GenerationSetup& setup) {
                  fs::permissions(setup.output.path(), fs::perms::owner_read | fs::perms::owner_exec);
              },
              {"mypart.src", "blocked\\inner.src", "other.src"}, {}, {}}),
    robustness::ByRowName());

}  // namespace
