/*
 * Runs the generate command end to end on a fixture that installs templates, a definition file and
 * an empty output directory. It then checks the refusals, the files written and the one message
 * box shown. Refusal rows rebuild the symbols from the fixture's valid defaults, drop or override
 * some, and expect the first failing check to be the only box. File tests cover expanded names and
 * contents, partial failures gathered into one box, a component directory that cannot be made, and
 * generated names that leave their directory, enter the record folder or would overwrite a
 * catalogue file. Table tests pin IsConfinedName and IsInRecordFolder directly.
 */
#include "engine/generate_command.h"

#include "engine/generation_plan.h"
#include "messages/message_catalogue.h"
#include "support/generate_fixture.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

// A valid description of "MyPart" ("mypart") and an empty output directory.
class GenerateCommandTest : public ::testing::Test, protected testing_support::GenerationSetup {};

struct RefusalCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> symbols;  // set after the valid defaults
    // Default symbols left out of the fresh table entirely, as opposed to set empty.
    std::vector<const char*> removed;
    // Expected box text after the "Error: " prefix.
    const char* message;
};

class GenerateRefusalTest : public GenerateCommandTest, public ::testing::WithParamInterface<RefusalCase> {
protected:
    // Every row has a template, so the refusal comes from the symbols rather than from an empty
    // catalogue.
    GenerateRefusalTest() { addTemplate({}); }
};

TEST_P(GenerateRefusalTest, ChecksRunInOrderAndTheFirstFailureIsTheOnlyBox) {
    const RefusalCase& c = GetParam();
    SymbolTable fresh;
    for (const char* name : {"partname", "filename", "category", "kind", "displayname", "outputpath"})
        if (std::find(c.removed.begin(), c.removed.end(), std::string_view(name)) == c.removed.end())
            fresh.addSymbol(&env, name, symbols.getValue(&env, name));
    // Added after the copied defaults so that they take the place of those values, as in the empty
    // short name row.
    for (const auto& [name, value] : c.symbols) fresh.addSymbol(&env, name, value);
    // Cleared so that the count below sees only this run's boxes.
    recorder.boxes.clear();
    GenerationContext local = context;
    // A copy of the context that points at the fresh table, leaving the fixture's own context and
    // symbols untouched.
    local.symbols = &fresh;
    auto result = testing_support::GenerateAndShow(local, recorder);
    EXPECT_EQ(result.status, GenerationResult::Status::Refused) << c.name;
    ASSERT_EQ(recorder.boxes.size(), 1u) << c.name;
    EXPECT_EQ(messageLine(0), std::string("Error: ") + c.message) << c.name;
    EXPECT_EQ(recorder.boxes[0].style.icon, host::MessageIcon::Error);
    // Checked on the output directory itself, so even the component directory must not have been
    // made.
    EXPECT_TRUE(fs::is_empty(output.path())) << "a refused run creates nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Checks, GenerateRefusalTest,
    ::testing::Values(
        RefusalCase{"nothing entered", {}, {"partname", "filename", "category", "kind", "displayname"},
                    "Class name must be specified"},
        RefusalCase{"class name only", {}, {"filename", "category", "kind", "displayname"}, "Short name must be specified"},
        RefusalCase{"empty short name", {{"filename", ""}}, {}, "Short name must be specified"},
        RefusalCase{"no category", {}, {"category"}, "Category must be specified"},
        RefusalCase{"empty kind", {{"kind", ""}}, {}, "Kind must be specified"},
        RefusalCase{"no display name", {}, {"displayname"}, "Display name must be specified"},
        RefusalCase{"blank in class name wins over short name", {{"partname", "My Part"}, {"filename", "my part"}}, {},
                    "Class name may not include spaces"},
        RefusalCase{"blank in short name", {{"filename", "my part"}}, {}, "Short name may not include spaces"},
        RefusalCase{"tab passes the blank check but not the directory", {{"partname", "My\tPart"}, {"outputpath", "d:\\x"}}, {},
                    "Drive is not valid"},
        RefusalCase{"digit drive", {{"outputpath", "1:\\x"}}, {}, "Drive is not valid"},
        RefusalCase{"missing directory", {{"outputpath", "/no/such/directory"}}, {}, "Directory is not valid"},
        RefusalCase{"short name dot", {{"filename", "."}}, {}, "Short name may not be . or .. and may not include \\, / or :"},
        RefusalCase{"short name dot dot", {{"filename", ".."}}, {}, "Short name may not be . or .. and may not include \\, / or :"},
        RefusalCase{"short name with backslash", {{"filename", "a\\b"}}, {}, "Short name may not be . or .. and may not include \\, / or :"},
        RefusalCase{"short name with slash", {{"filename", "a/b"}}, {}, "Short name may not be . or .. and may not include \\, / or :"},
        RefusalCase{"short name with colon", {{"filename", "c:x"}}, {}, "Short name may not be . or .. and may not include \\, / or :"}),
    testing_support::ByRowName());

// The path exists but is a file, which gives its own message rather than the missing-directory
// one.
TEST_F(GenerateCommandTest, OutputDirectoryThatIsAFile) {
    addTemplate({});
    WriteBytes(output.path() / "afile", "x");
    symbols.addSymbol(&env, "outputpath", (output.path() / "afile").string());
    testing_support::GenerateAndShow(context, recorder);
    EXPECT_EQ(messageLine(0), "Error: Specified directory invalid, a file with the same name already exists.");
}

TEST_F(GenerateCommandTest, GeneratesEveryFileWithExpandedNamesAndContents) {
    // CRLF line ends in the templates are expected to come out unchanged.
    WriteBytes(install.path() / "simple" / "part.idl", "interface %%partname%%;\r\n#ifndef %%upper(filename)%%_IDL\r\n");
    WriteBytes(install.path() / "simple" / "part.cpp", "// %%lower(partname)%% in %%category%%\r\n");
    // Template paths use a backslash in one pair and a slash in the other, and both resolve under
    // the install directory. Generated names are expanded like contents, so upper(filename) gives
    // MYPART.cpp.
    addTemplate({{"simple\\part.idl", "%%filename%%.idl"}, {"simple/part.cpp", "%%upper(filename)%%.cpp"}});
    auto result = testing_support::GenerateAndShow(context, recorder);
    EXPECT_EQ(result.status, GenerationResult::Status::Completed);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(messageLine(0), "Successful Completion: Generation of component source files completed successfully.");
    EXPECT_EQ(recorder.boxes[0].style.icon, host::MessageIcon::Information);
    // MyPart, mypart and the category Utility come from the fixture's defaults.
    EXPECT_EQ(ReadBytes(component() / "mypart.idl"), "interface MyPart;\r\n#ifndef MYPART_IDL\r\n");
    EXPECT_EQ(ReadBytes(component() / "MYPART.cpp"), "// mypart in Utility\r\n");
}

TEST_F(GenerateCommandTest, TrailingSeparatorGivesNoSecondOne) {
    addTemplate({});
    // An output path ending in a backslash.
    symbols.addSymbol(&env, "outputpath", output.str() + "\\");
    auto result = testing_support::GenerateAndShow(context, recorder);
    // The separator is not doubled when the short name is appended: the output path, one
    // backslash, then mypart.
    EXPECT_EQ(result.componentDirectory, output.str() + "\\mypart");
    EXPECT_TRUE(fs::is_directory(component()));
}

TEST_F(GenerateCommandTest, ExistingComponentDirectoryIsReusedAndFilesReplaced) {
    WriteBytes(install.path() / "t.txt", "new %%filename%%");
    addTemplate({{"t.txt", "out.txt"}});
    // Longer than the new text, so an exact match below shows the old file was truncated rather
    // than written over in place.
    WriteBytes(component() / "out.txt", "old contents, longer than the new ones");
    auto result = testing_support::GenerateAndShow(context, recorder);
    EXPECT_EQ(result.status, GenerationResult::Status::Completed);
    EXPECT_EQ(ReadBytes(component() / "out.txt"), "new mypart");
}

TEST_F(GenerateCommandTest, TemplateWithoutFilesCreatesTheDirectoryAndSucceeds) {
    addTemplate({});
    EXPECT_EQ(testing_support::GenerateAndShow(context, recorder).status, GenerationResult::Status::Completed);
    EXPECT_TRUE(fs::is_directory(component()));
    // The single box is the success message.
    EXPECT_EQ(recorder.boxes.size(), 1u);
}

TEST_F(GenerateCommandTest, EveryFileIsAttemptedAndOneBoxNamesTheFailures) {
    WriteBytes(install.path() / "a.txt", "A");
    WriteBytes(install.path() / "c.txt", "C");
    // Four pairs: a success, a missing template, a subdirectory the output lacks, then a success
    // again. The fourth file being written shows that a failure does not stop the run.
    addTemplate({{"a.txt", "a.out"}, {"missing.txt", "b.out"}, {"c.txt", "no-such-sub\\c.out"}, {"a.txt", "d.out"}});
    auto result = testing_support::GenerateAndShow(context, recorder);
    EXPECT_EQ(result.status, GenerationResult::Status::FilesFailed);
    EXPECT_EQ(ReadBytes(component() / "a.out"), "A");
    EXPECT_EQ(ReadBytes(component() / "d.out"), "A");
    // No output file is made when its template cannot be opened.
    EXPECT_FALSE(fs::exists(component() / "b.out"));
    ASSERT_EQ(recorder.boxes.size(), 1u) << "no success box";
    // Paths in one style, each failure ending with the system's reason.
    const std::string expected =
        "These component source files could not be generated:\n\n" + install.str() +
        "/missing.txt\nCould not open template file.  Verify Quorvel is running from the directory where the "
        "template is installed, and that the template exists.\nNo such file or directory\n\n" +
        output.str() + "/mypart/no-such-sub/c.out\nCould not open output file.  Verify that directory exists "
        "and that Short name contains valid file system characters.\nNo such file or directory";
    EXPECT_EQ(recorder.boxes[0].title, "Error");
    EXPECT_EQ(recorder.boxes[0].text, expected);
}

// A component directory that cannot be made is said once, with the system's reason, and
// no file is attempted.
TEST_F(GenerateCommandTest, AComponentDirectoryThatCannotBeMadeIsTheOneFailure) {
    WriteBytes(install.path() / "a.txt", "A");
    addTemplate({{"a.txt", "a.out"}, {"a.txt", "b.out"}});
    // A plain file at the component path makes directory creation fail with the system's File
    // exists reason.
    WriteBytes(component(), "a file where the directory should be");
    auto result = testing_support::GenerateAndShow(context, recorder);
    EXPECT_EQ(result.status, GenerationResult::Status::FilesFailed);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "These component source files could not be generated:\n\n" + output.str() +
                                          "/mypart\nCould not create the component directory.  No file was "
                                          "generated.\nFile exists");
    // The blocking file is left exactly as it was.
    EXPECT_EQ(ReadBytes(component()), "a file where the directory should be");
}

// The settings' own output directory is made on a first Generate; any other missing one
// is still refused.
TEST_F(GenerateCommandTest, TheDefaultOutputDirectoryIsMadeWhenMissing) {
    WriteBytes(install.path() / "a.txt", "A");
    addTemplate({{"a.txt", "a.out"}});
    const std::string fresh = output.str() + "/odparts";
    context.defaultOutputDirectory = fresh;
    // Points outputpath at a missing directory that is not the default, which is refused as before
    // and not created.
    symbols.addSymbol(&env, "outputpath", output.str() + "/elsewhere");
    EXPECT_EQ(testing_support::GenerateAndShow(context, recorder).status, GenerationResult::Status::Refused);
    EXPECT_EQ(messageLine(0), "Error: Directory is not valid");
    EXPECT_FALSE(fs::exists(output.path() / "elsewhere"));

    recorder.boxes.clear();
    // addSymbol again for outputpath, now equal to the default. The command makes that directory
    // and the component directory inside it.
    symbols.addSymbol(&env, "outputpath", fresh);
    EXPECT_EQ(testing_support::GenerateAndShow(context, recorder).status, GenerationResult::Status::Completed);
    EXPECT_EQ(ReadBytes(output.path() / "odparts" / "mypart" / "a.out"), "A");
}

TEST(DescribeFileFailuresTest, KeepsTheBoxReadableForManyOrLongNames) {
    std::vector<FileFailure> failures;
    // One overlong name; the numbers in braces are the failures' message ids.
    failures.push_back({std::string(300, 'a') + "\xC3\xA4tail", {9004}});
    // Twenty more short names, making twenty-one failures in all.
    for (int i = 0; i < 20; ++i) failures.push_back({"file" + std::to_string(i), {9003}});
    std::string text = DescribeFileFailures(failures);
    // The long name is cut to 240 bytes followed by "...", so its tail never appears.
    EXPECT_NE(text.find(std::string(240, 'a') + "...\n"), std::string::npos);
    EXPECT_EQ(text.find("tail"), std::string::npos);
    EXPECT_NE(text.find("file10\n"), std::string::npos);
    // Twelve entries are listed (the long name and file0 to file10). The remaining nine are
    // counted in the closing line.
    EXPECT_EQ(text.find("file11\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("Further files that could not be generated: 9")) << text;
}

TEST_F(GenerateCommandTest, NamesThatLeaveTheirDirectoryAreNeverOpened) {
    WriteBytes(install.path() / "t.txt", "T");
    WriteBytes(output.path() / "victim.txt", "untouched");
    symbols.addSymbol(&env, "escape", "..\\victim.txt");
    // Seven pairs, six of which leave their directory. %%escape%% expands to a parent reference,
    // so the check applies after expansion. The fifth pair escapes on the template side rather
    // than the generated side.
    addTemplate({{"t.txt", "..\\victim.txt"},
                 {"t.txt", "%%escape%%"},
                 {"t.txt", output.str() + "/absolute.txt"},
                 {"t.txt", "z:\\tmp\\drive.txt"},
                 {"..\\outside.txt", "fine.txt"},
                 {"t.txt", "sub\\..\\..\\victim.txt"},
                 {"t.txt", "ok..name.txt"}});
    // Placed one level above the install directory so that the fifth pair would read it if the
    // check let it through; it is removed at the end.
    WriteBytes(install.path().parent_path() / "outside.txt", "secret");
    auto result = testing_support::GenerateAndShow(context, recorder);
    EXPECT_EQ(result.status, GenerationResult::Status::FilesFailed);
    EXPECT_EQ(ReadBytes(output.path() / "victim.txt"), "untouched");
    EXPECT_FALSE(fs::exists(output.path() / "absolute.txt"));
    EXPECT_FALSE(fs::exists(component() / "fine.txt"));
    // Two dots inside a name are not a parent part, so this pair is written.
    EXPECT_EQ(ReadBytes(component() / "ok..name.txt"), "T");
    ASSERT_EQ(result.failures.size(), 6u);
    // Every one of the six failures carries the same message id.
    for (const auto& failure : result.failures) EXPECT_EQ(failure.problem.messageId, 9026) << failure.path;
    fs::remove(install.path().parent_path() / "outside.txt");
}

TEST_F(GenerateCommandTest, AFilePairWithoutAGeneratedNameFailsInSight) {
    WriteBytes(install.path() / "t.txt", "T");
    // A symbol that expands to nothing, standing for a pair whose generated name ends up empty
    // after expansion.
    symbols.addSymbol(&env, "nothing", "");
    // As the definition file gives it for "File: t.txt", "File: t.txt " or "File: t.txt   ".
    addTemplate({{"t.txt", ""}, {"t.txt", "%%nothing%%"}, {"t.txt", "fine.txt"}});
    auto result = testing_support::GenerateAndShow(context, recorder);
    EXPECT_EQ(result.status, GenerationResult::Status::FilesFailed);
    // The third pair is still generated after the two empty ones.
    EXPECT_EQ(ReadBytes(component() / "fine.txt"), "T");
    // MessageCatalogueText is pinned by its own table of literal texts (message_catalogue_test).
    const std::string named = "\n\n" + install.str() + "/t.txt\n" + MessageCatalogueText(MessageId::GeneratedNameEmpty);
    ASSERT_EQ(recorder.boxes.size(), 1u) << "no success box";
    // The same named entry appears twice, once for each empty pair, after the heading text.
    EXPECT_EQ(recorder.boxes[0].text, MessageCatalogueText(MessageId::FilesNotGenerated) + named + named);
}

// Output directory and short name chosen so that generated files land on the catalogue.
// Paths are written with <install>, <install-parent>, <install-name>, <install-link> (a
// link to the installation directory in the output one) and <output>.
struct OverwriteCase {
    const char* name;
    // Written with placeholders and resolved before use, as are shortName and failedPath.
    std::string outputPath;
    std::string shortName;
    std::string generatedName;  // of the first pair
    // Expected path of the single failure, in the form DisplayPath gives.
    std::string failedPath;
};

class CatalogueOverwriteTest : public GenerateCommandTest, public ::testing::WithParamInterface<OverwriteCase> {
protected:
    // Builds the catalogue: two template files, the definition file, a directory link to install
    // inside output, and a hard link in the component directory to one template.
    CatalogueOverwriteTest() {
        WriteBytes(install.path() / "simple" / "part.src", big);
        WriteBytes(install.path() / "simple" / "other.src", "other %%filename%%");
        WriteBytes(install.path() / "QUORVEL.DAT", "the catalogue");
        // The first pair is retargeted by each row, while the second pair keeps writing new.src as
        // an ordinary file.
        addTemplate({{"simple\\part.src", "part.src"}, {"simple\\other.src", "new.src"}});
        // Another template's file is guarded as well.
        addTemplate({{"simple\\other.src", "other.src"}});
        // The link lets a generated path reach install's files by way of the output directory.
        fs::create_directory_symlink(install.path(), installLink);
        fs::create_directories(component());
        // The hard link shares the template's file, so writing through it would change the
        // template.
        fs::create_hard_link(install.path() / "simple" / "other.src", component() / "hard-link.src");
    }

    std::string resolve(const std::string& text) const {
        // Swaps each placeholder for the fixture's real path, so one table row works wherever the
        // temporary directories land.
        return testing_support::FillPlaceholders(text, {{"<install-parent>", install.path().parent_path().string()},
                                                        {"<install-name>", install.path().filename().string()},
                                                        {"<install-link>", installLink},
                                                        {"<install>", install.str()},
                                                        {"<output>", output.str()}});
    }

    // Each entry under the installation directory with a digest of its bytes, but for the
    // files the second pair generates there and the run's record of them.
    std::vector<std::pair<std::string, std::size_t>> catalogueFiles() const {
        std::vector<std::pair<std::string, std::size_t>> files;
        // Skips new.src and the record folder, which the run may legitimately write under install
        // when the component directory lies inside it.
        for (const auto& entry : fs::recursive_directory_iterator(install.path()))
            if (entry.path().filename() != "new.src" && entry.path().string().find("/.quorvel") == std::string::npos)
                files.emplace_back(entry.path().string(),
                                   entry.is_regular_file() ? std::hash<std::string>()(ReadBytes(entry.path())) : 0);
        // Sorted so that the comparison does not depend on directory iteration order.
        std::sort(files.begin(), files.end());
        return files;
    }

    // Longer than one read, so that reading it while it is rewritten would cut it short.
    const std::string big = std::string(100 * 1024, 'x') + " %%filename%%";
    const std::string installLink = (output.path() / "install-link").string();
};

TEST_P(CatalogueOverwriteTest, AGeneratedFileNeverReplacesATemplateOrTheDefinitionFile) {
    const OverwriteCase& c = GetParam();
    const auto before = catalogueFiles();
    recorder.boxes.clear();
    // The output path and the short name together give the component directory. With
    // <install-parent> and <install-name> that directory is the install directory itself.
    symbols.addSymbol(&env, "outputpath", resolve(c.outputPath));
    symbols.addSymbol(&env, "filename", resolve(c.shortName));
    // Reaches the first file pair of the first template in the catalogue, so that only this pair
    // aims at a catalogue file.
    auto* pair = static_cast<TemplateFile*>(catalogue.at(0)->_get_files(&env)->getFirst(&env)->_get_object(&env));
    pair->_set_outputFile(&env, c.generatedName);

    auto result = testing_support::GenerateAndShow(context, recorder);

    EXPECT_EQ(result.status, GenerationResult::Status::FilesFailed) << c.name;
    ASSERT_EQ(result.failures.size(), 1u) << c.name;
    // Compared in display form, so a link path is reported as given rather than resolved.
    EXPECT_EQ(host::DisplayPath(result.failures[0].path), resolve(c.failedPath)) << c.name;
    EXPECT_EQ(result.failures[0].problem.messageId, MessageId::WouldReplaceCatalogueFile) << c.name;
    // Both templates' bytes and the definition file are unchanged, including those reached by a
    // link or a hard link.
    EXPECT_EQ(catalogueFiles(), before) << c.name << ": the catalogue changed";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, CatalogueOverwriteTest,
    ::testing::Values(
        OverwriteCase{"the template it is read from", "<install>", "simple", "part.src", "<install>/simple/part.src"},
        OverwriteCase{"a template of another template", "<install>", "simple", "other.src",
                      "<install>/simple/other.src"},
        OverwriteCase{"the same file by another path", "<install-link>", "simple", "part.src",
                      "<install-link>/simple/part.src"},
        OverwriteCase{"the definition file", "<install-parent>", "<install-name>", "QUORVEL.DAT",
                      "<install>/QUORVEL.DAT"},
        OverwriteCase{"a hard link to a template", "<output>", "mypart", "hard-link.src",
                      "<output>/mypart/hard-link.src"}),
    testing_support::ByRowName());

// No addTemplate call, so the catalogue is empty.
TEST_F(GenerateCommandTest, EmptyCatalogueIsRefusedAndNothingIsCreated) {
    auto result = testing_support::GenerateAndShow(context, recorder);
    EXPECT_EQ(result.status, GenerationResult::Status::Refused);
    EXPECT_EQ(messageLine(0),
              "Error: No template is available to generate from.  Add a template to QUORVEL.DAT first.");
    EXPECT_FALSE(fs::exists(component()));
}

TEST_F(GenerateCommandTest, SelectedIndexPicksTheTemplate) {
    WriteBytes(install.path() / "one.txt", "one");
    WriteBytes(install.path() / "two.txt", "two");
    addTemplate({{"one.txt", "out.txt"}});
    addTemplate({{"two.txt", "out.txt"}});
    // The index is zero-based: 1 picks the second template, whose out.txt holds "two".
    context.selectedTemplate = 1;
    testing_support::GenerateAndShow(context, recorder);
    EXPECT_EQ(ReadBytes(component() / "out.txt"), "two");
}

struct ConfinedCase {
    const char* name;
    const char* path;
    bool confined;
};

class ConfinedNameTest : public ::testing::TestWithParam<ConfinedCase> {};

// A parent part counts only as a whole part between separators of either kind. An empty name
// counts as confined here, since empty generated names fail with their own message.
TEST_P(ConfinedNameTest, Table) {
    EXPECT_EQ(IsConfinedName(GetParam().path), GetParam().confined) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(Names, ConfinedNameTest,
                         ::testing::Values(ConfinedCase{"a plain name", "a.txt", true},
                                           ConfinedCase{"a backslash subfolder", "sub\\a.txt", true},
                                           ConfinedCase{"a slash subfolder", "sub/a.txt", true},
                                           ConfinedCase{"dots starting a name", "..a", true},
                                           ConfinedCase{"dots ending a name", "a..", true},
                                           ConfinedCase{"an empty name", "", true},
                                           ConfinedCase{"the parent", "..", false},
                                           ConfinedCase{"the parent then a name", "..\\a", false},
                                           ConfinedCase{"the parent in the middle", "a/../b", false},
                                           ConfinedCase{"the parent at the end", "a\\..", false},
                                           ConfinedCase{"a backslash root", "\\a", false},
                                           ConfinedCase{"a slash root", "/a", false},
                                           ConfinedCase{"a drive", "c:a", false},
                                           ConfinedCase{"a drive root", "Z:\\a", false}),
                         testing_support::ByRowName());

}  // namespace

namespace {

struct RecordFolderCase {
    const char* name;
    const char* generatedName;
    bool inRecordFolder;
};

class RecordFolderTest : public ::testing::TestWithParam<RecordFolderCase> {};

// Reserved only as the first part that remains after dropping "." and empty parts, with matching
// letter case. The same name deeper down, or with a suffix, is an ordinary path.
TEST_P(RecordFolderTest, OnlyTheComponentsOwnRecordFolderIsReserved) {
    EXPECT_EQ(IsInRecordFolder(GetParam().generatedName), GetParam().inRecordFolder);
}

INSTANTIATE_TEST_SUITE_P(
    Names, RecordFolderTest,
    ::testing::Values(RecordFolderCase{"a file in it", ".quorvel\\record", true},
                      RecordFolderCase{"a file in it with slashes", ".quorvel/base/ab", true},
                      RecordFolderCase{"the folder itself", ".quorvel", true},
                      RecordFolderCase{"reached through dot parts", ".\\\\.quorvel\\x", true},
                      RecordFolderCase{"a folder of that name further down", "sub\\.quorvel\\x", false},
                      RecordFolderCase{"a longer name", ".quorvelrc", false},
                      RecordFolderCase{"other letter case", ".Quorvel\\x", false},
                      RecordFolderCase{"an ordinary file", "mypart.cpp", false}),
    testing_support::ByRowName());

TEST_F(GenerateCommandTest, AFileLineIntoTheRecordFolderIsRefusedAndTheOthersAreGenerated) {
    WriteBytes(install.path() / "a.txt", "A");
    addTemplate({{"a.txt", ".quorvel\\record"}, {"a.txt", "a.out"}});
    // The folder is made beforehand, so the later count sees only what the run adds to it.
    fs::create_directories(component() / ".quorvel");
    auto result = testing_support::GenerateAndShow(context, recorder);
    EXPECT_EQ(result.status, GenerationResult::Status::FilesFailed);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    // Unlike failures to open a file, this entry ends with no system reason line.
    EXPECT_EQ(recorder.boxes[0].text, "These component source files could not be generated:\n\n" +
                                          generatedPath(".quorvel\\record") +
                                          "\nThe generated file would go into .quorvel, the folder that keeps the "
                                          "record of the component.");
    // Only the record of the run went there.
    EXPECT_EQ(std::distance(fs::directory_iterator(component() / ".quorvel"), {}), 1);
    // That one entry is the regular file named record, and nothing generated from a.txt is in the
    // folder.
    EXPECT_TRUE(fs::is_regular_file(component() / ".quorvel" / "record"));
    // The other pair is still generated next to the refused one.
    EXPECT_EQ(ReadBytes(component() / "a.out"), "A");
}

}  // namespace
