// quorvel-gen never loses or reaches past a file: what is not a regular file is refused
// unread, links are replaced rather than written through, a failed write keeps the
// earlier file, the catalogue is never overwritten, and every failure gives the
// system's reason. The dry run predicts each outcome.
#include "cli/cli_fixture.h"
#include "support/not_regular_entries.h"
#include "support/row_name.h"
#include "support/small_file_system.h"

#include <sys/wait.h>
#include <unistd.h>

namespace cli_testing {
namespace {

using testing_support::ReadBytes;
using testing_support::WriteBytes;

// In a real run's error output, this heading is followed by one entry per failed file: its path, a
// sentence, and sometimes the system's reason, each on its own line. An empty line separates
// entries.
const std::string FilesFailed = "quorvel-gen: Error: These component source files could not be generated:\n\n";
const std::string TemplateNotOpened =
    "Could not open template file.  Verify Quorvel is running from the directory where the template is installed, "
    "and that the template exists.";

class FileSafetyTest : public CliTest {
protected:
    // The template is only the partname marker and a newline, so each file made from it reads
    // "MyPart\n".
    FileSafetyTest() { writeTemplate("simple/part.src", "%%partname%%\n"); }

    ProgramRun generate(const fs::path& outputFolder, bool dryRun = false) const {
        // The output folder comes after PartArguments, and --dry-run is added last when asked for.
        auto arguments = Concat(Concat({"generate", "--template", "0"}, PartArguments()),
                                {"--output", outputFolder.string()});
        if (dryRun) arguments.push_back("--dry-run");
        return runWithCatalogue(arguments);
    }

    ProgramRun generateWith(const std::vector<std::string>& extra, bool dryRun = false) const {
        // extra comes after PartArguments, so a "--set filename=..." in it overrides the "mypart"
        // set earlier. With "filename=simple" and the installation as output, the component
        // directory becomes install/simple.
        auto arguments = Concat(Concat({"generate", "--template", "0"}, PartArguments()), extra);
        if (dryRun) arguments.push_back("--dry-run");
        return runWithCatalogue(arguments);
    }

    fs::path component() const { return output() / "mypart"; }
};

class NotRegularFileTest : public FileSafetyTest,
                           public ::testing::WithParamInterface<testing_support::NotRegularEntry> {};

TEST_P(NotRegularFileTest, ATemplateThatIsNotARegularFileIsRefusedUnreadAndTheDryRunSaysSo) {
    const auto& entry = GetParam();
    // Anything left at the path is removed so that place can put the entry there.
    fs::remove_all(install() / "odd.src");
    entry.place(install() / "odd.src");
    // odd.src is listed before part.src to show that a refused template does not stop the File
    // lines after it.
    writeCatalogue({"Template: t", "File: odd.src odd.out", "File: simple\\part.src fine.out"});
    fs::remove_all(output());
    fs::create_directories(component());
    // An earlier odd.out holding "kept" must still be there after the refusal.
    WriteBytes(component() / "odd.out", "kept");

    ProgramRun dry = generate(output(), true);
    EXPECT_FALSE(dry.timedOut) << entry.name;
    EXPECT_EQ(dry.exitStatus, 2) << entry.name << "\n" << dry.err;
    EXPECT_NE(dry.err.find("template file " + (install() / "odd.src").string() + " cannot be read: " +
                           entry.reason + "; it would not be generated\n"),
              std::string::npos)
        << entry.name << "\n" << dry.err;

    ProgramRun real = generate(output());
    EXPECT_FALSE(real.timedOut) << entry.name;
    EXPECT_EQ(real.exitStatus, 2) << entry.name << "\n" << real.err;
    // The whole error output is checked. It holds one entry: the template path, the open-failure
    // sentence, and the entry's reason, with no other lines.
    EXPECT_EQ(real.err, FilesFailed + (install() / "odd.src").string() + "\n" + TemplateNotOpened + "\n" +
                            entry.reason + "\n")
        << entry.name;
    EXPECT_EQ(ReadBytes(component() / "odd.out"), "kept") << entry.name;
    // fine.out is still generated after the earlier File line failed.
    EXPECT_EQ(ReadBytes(component() / "fine.out"), "MyPart\n") << entry.name;
}

TEST_P(NotRegularFileTest, ACatalogueThatIsNotARegularFileIsRefusedByEveryCommand) {
    const auto& entry = GetParam();
    fs::remove_all(catalogue());
    entry.place(catalogue());
    const std::string expected = "quorvel-gen: " + catalogue().string() + ": " + entry.reason + "\n";
    // The same refusal is expected from list, check and generate: exit status 1 and one line
    // naming the catalogue and the system's reason.
    for (const auto& arguments : {std::vector<std::string>{"list"}, std::vector<std::string>{"check"},
                                  Concat(Concat({"generate", "--template", "0"}, PartArguments()),
                                         {"--output", output().string()})}) {
        ProgramRun result = runWithCatalogue(arguments);
        EXPECT_FALSE(result.timedOut) << entry.name << " " << arguments[0];
        EXPECT_EQ(result.exitStatus, 1) << entry.name << " " << arguments[0];
        EXPECT_EQ(result.err, expected) << entry.name << " " << arguments[0];
    }
    // The output folder, made by the fixture, stays empty because generate stops before creating
    // the component directory.
    EXPECT_TRUE(Listing(output()).empty());
}

INSTANTIATE_TEST_SUITE_P(Entries, NotRegularFileTest, ::testing::ValuesIn(testing_support::NotRegularEntries()),
                         testing_support::ByRowName());

TEST_F(FileSafetyTest, ALinkInTheComponentDirectoryIsReplacedNotWrittenThrough) {
    writeCatalogue({"Template: t", "File: simple\\part.src xok"});
    WriteBytes(sandbox.path() / "elsewhere" / "victim.txt", "untouched");
    fs::create_directories(component());
    // xok is a link into a folder outside the component directory. It holds "untouched" so the
    // test can tell if it was written through.
    fs::create_symlink(sandbox.path() / "elsewhere" / "victim.txt", component() / "xok");

    ProgramRun dry = generate(output(), true);
    // The dry run only warns about the link; exit status 0 says generating would succeed.
    EXPECT_EQ(dry.exitStatus, 0) << dry.err;
    EXPECT_NE(dry.err.find((component() / "xok").string() +
                           " is a symbolic link; the link itself would be replaced, not the file it leads to\n"),
              std::string::npos)
        << dry.err;

    ProgramRun real = generate(output());
    EXPECT_EQ(real.exitStatus, 0) << real.err;
    EXPECT_EQ(ReadBytes(sandbox.path() / "elsewhere" / "victim.txt"), "untouched");
    // fs::symlink_status looks at the entry itself, so this passes only if the link was replaced
    // by a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(component() / "xok")));
    EXPECT_EQ(ReadBytes(component() / "xok"), "MyPart\n");
}

TEST_F(FileSafetyTest, AFileLineWithoutAGeneratedNameFailsInEveryCommand) {
    // No space, a space at the end, a space and blanks: the definition file reads all as an empty name.
    writeCatalogue({"Template: t", "File: simple\\part.src", "File: simple\\part.src ", "File: simple\\part.src \t ",
                    "File: simple\\part.src fine.out"});
    const std::string named = (install() / "simple" / "part.src").string() +
                              "\nThe generated file name is empty: the File line names none, or its markers stand "
                              "for nothing.\n";

    ProgramRun check = runWithCatalogue({"check"});
    EXPECT_EQ(check.exitStatus, 1);
    for (int line : {5, 6, 7})
        EXPECT_NE(check.out.find(catalogue().string() + ":" + std::to_string(line) +
                                 ": File line names no generated file; generating it fails\n"),
                  std::string::npos)
            << check.out;

    ProgramRun dry = generate(output(), true);
    EXPECT_EQ(dry.exitStatus, 2);
    EXPECT_NE(dry.err.find("the File line of \"simple\\part.src\" names no generated file; it would not be generated"),
              std::string::npos)
        << dry.err;

    ProgramRun real = generate(output());
    EXPECT_EQ(real.exitStatus, 2);
    // Three identical entries, each without a system reason and separated by empty lines. named
    // ends with "\n", so the output ends with a single newline.
    EXPECT_EQ(real.err, FilesFailed + named + "\n" + named + "\n" + named);
    // Only fine.out is written, inside the component directory.
    EXPECT_EQ(Listing(output()), (std::vector<std::string>{"mypart", "mypart/fine.out"}));
}

TEST_F(FileSafetyTest, GeneratingIntoTheInstallationNeverOverwritesTheCatalogue) {
    // Longer than one read, so a template rewritten while it is read would be cut short.
    const std::string big = std::string(100 * 1024, 'x') + "%%partname%%\n";
    writeTemplate("simple/part.src", big);
    writeCatalogue({"Template: t", "File: simple\\part.src part.src", "File: simple\\part.src new.src"});
    const auto before = Listing(install());
    const std::string catalogueBytes = ReadBytes(catalogue());
    // filename=simple makes the component directory install/simple, so the target part.src is the
    // template itself, while new.src is a fresh name.
    const auto arguments = std::vector<std::string>{"--output", install().string(), "--set", "filename=simple"};
    const std::string target = (install() / "simple" / "part.src").string();

    ProgramRun dry = generateWith(arguments, true);
    EXPECT_EQ(dry.exitStatus, 2);
    EXPECT_NE(dry.err.find(target + " is the catalogue or one of its template files; it would not be generated"),
              std::string::npos)
        << dry.err;

    ProgramRun real = generateWith(arguments);
    EXPECT_EQ(real.exitStatus, 2);
    EXPECT_EQ(real.err, FilesFailed + target +
                            "\nThe generated file would replace QUORVEL.DAT or a template file that it lists.\n");
    // The template, the catalogue and the rest of the installation must be unchanged. The only
    // addition allowed is simple/new.src, which is erased from the listing before comparing.
    EXPECT_EQ(ReadBytes(install() / "simple" / "part.src"), big);
    EXPECT_EQ(ReadBytes(catalogue()), catalogueBytes);
    auto after = Listing(install());
    std::erase(after, "simple/new.src");
    EXPECT_EQ(after, before);

    // The catalogue itself, reached through the folder above the installation.
    writeCatalogue({"Template: t", "File: simple\\part.src QUORVEL.DAT"});
    const std::string catalogueNow = ReadBytes(catalogue());
    // With the output set to the installation's parent and filename set to the installation
    // folder's name, the component directory is the installation itself, so the target QUORVEL.DAT
    // is the catalogue.
    ProgramRun onCatalogue = generateWith(
        {"--output", install().parent_path().string(), "--set", "filename=" + install().filename().string()});
    EXPECT_EQ(onCatalogue.exitStatus, 2);
    EXPECT_NE(onCatalogue.err.find(catalogue().string() + "\nThe generated file would replace"), std::string::npos)
        << onCatalogue.err;
    EXPECT_EQ(ReadBytes(catalogue()), catalogueNow);
}

TEST_F(FileSafetyTest, AFullDiskKeepsTheEarlierFileAndSaysWhy) {
    testing_support::SmallFileSystem disk(64 * 1024);
    // The test is skipped when no 64 KiB file system can be mounted; refusal() gives the reason.
    if (!disk.mounted()) GTEST_SKIP() << disk.refusal();
    // The template is 256 KiB, four times the space on the small file system, so writing big.out
    // must run out of space.
    writeTemplate("simple/big.src", std::string(256 * 1024, 'b') + "\n");
    writeCatalogue({"Template: t", "File: simple\\big.src big.out", "File: simple\\part.src small.out"});
    WriteBytes(disk.path() / "mypart" / "big.out", "kept");

    ProgramRun real = generate(disk.path());
    EXPECT_EQ(real.exitStatus, 2);
    EXPECT_EQ(real.err, FilesFailed + (disk.path() / "mypart" / "big.out").string() +
                            "\nCould not write output file.  A file of that name that was there before is left as it "
                            "was.\nNo space left on device\n");
    EXPECT_EQ(ReadBytes(disk.path() / "mypart" / "big.out"), "kept");
    EXPECT_EQ(ReadBytes(disk.path() / "mypart" / "small.out"), "MyPart\n");
    // The component directory may hold only the two named files. Anything else left behind, such
    // as a partly written file, would fail this check.
    EXPECT_EQ(Listing(disk.path() / "mypart"), (std::vector<std::string>{"big.out", "small.out"}));
}

TEST_F(FileSafetyTest, ALineTooLongForMemoryIsAFailureNotACrash) {
#if defined(__SANITIZE_ADDRESS__)
    // The memory limit set below cannot work under AddressSanitizer, so the test is skipped there.
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit this test sets";
#else
    const fs::path limiter = "/usr/bin/prlimit";
    if (!fs::exists(limiter)) GTEST_SKIP() << "no " << limiter << " to limit the program's memory";
    // A gigabyte without a line end, sparse on disk; the program may use a quarter of that.
    writeTemplate("huge.src", "");
    // resize_file grows the empty file to 1 << 30 bytes (1 GiB) of zero bytes with no line end.
    fs::resize_file(install() / "huge.src", std::uintmax_t{1} << 30);
    writeCatalogue({"Template: t", "File: huge.src huge.out", "File: simple\\part.src fine.out"});
    // prlimit runs the program with an address-space limit of 256u << 20 bytes, which is 268435456
    // or 256 MiB. Its arguments are the limit, the program path, and then the program's own
    // arguments.
    std::vector<std::string> arguments = {"--as=" + std::to_string(256u << 20), StagedProgram.string(),
                                          "--catalogue", catalogue().string()};
    arguments = Concat(Concat(Concat(arguments, {"generate", "--template", "0"}), PartArguments()),
                       {"--output", output().string()});

    ProgramRun result = runProgram(limiter, arguments);
    EXPECT_EQ(result.exitStatus, 2) << result.err;
    // The failure must name the system's reason, "Cannot allocate memory", and fine.out must still
    // be generated after it.
    EXPECT_EQ(result.err, FilesFailed + (install() / "huge.src").string() +
                              "\nCould not read template file to its end.  A file of the generated name that was "
                              "there before is left as it was.\nCannot allocate memory\n");
    EXPECT_EQ(Listing(output()), (std::vector<std::string>{"mypart", "mypart/fine.out"}));
#endif
}

TEST_F(FileSafetyTest, AFileOverTheSizeLimitFailsAsAWriteAndTheOthersGoOn) {
    const fs::path limiter = "/usr/bin/prlimit";
    if (!fs::exists(limiter)) GTEST_SKIP() << "no " << limiter << " to limit the size of the program's files";
    writeTemplate("simple/big.src", std::string(256 * 1024, 'b') + "\n");
    writeCatalogue({"Template: t", "File: simple\\big.src big.out", "File: simple\\part.src small.out"});
    WriteBytes(component() / "big.out", "kept");
    // --fsize=65536 caps any file the program writes at 64 KiB, a quarter of big.src's output.
    std::vector<std::string> arguments = {"--fsize=65536", StagedProgram.string(), "--catalogue", catalogue().string()};
    arguments = Concat(Concat(Concat(arguments, {"generate", "--template", "0"}), PartArguments()),
                       {"--output", output().string()});

    // Not a death by SIGXFSZ, with a temporary file left: a failure with its reason.
    ProgramRun result = runProgram(limiter, arguments);
    EXPECT_EQ(result.exitStatus, 2) << result.err;
    EXPECT_EQ(result.err, FilesFailed + (component() / "big.out").string() +
                              "\nCould not write output file.  A file of that name that was there before is left as "
                              "it was.\nFile too large\n");
    EXPECT_EQ(ReadBytes(component() / "big.out"), "kept");
    EXPECT_EQ(ReadBytes(component() / "small.out"), "MyPart\n");
    // Only the two named files may remain, so no partial or temporary file is left in the
    // component directory.
    EXPECT_EQ(Listing(component()), (std::vector<std::string>{"big.out", "small.out"}));
}

TEST_F(FileSafetyTest, TemporaryFilesOfAnInterruptedRunAreNamedByTheDryRunAndRemovedByTheNextRun) {
    writeCatalogue({"Template: t", "File: simple\\part.src a.out"});
    // The number of a process that is gone: a child already reaped.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string left = ".quorvel-" + std::to_string(child) + "-3-5eed.tmp";
    // The 4096-byte file's name follows the interrupted-run pattern and holds the dead child's
    // process number.
    WriteBytes(component() / left, std::string(4096, 'x'));

    ProgramRun dry = generate(output(), true);
    EXPECT_EQ(dry.exitStatus, 0) << dry.err;
    EXPECT_NE(dry.err.find("quorvel-gen: warning: " + (component() / left).string() +
                           " was left by an interrupted run; it would be removed\n"),
              std::string::npos)
        << dry.err;
    // The dry run names the file but leaves it in place; only the real run removes it.
    EXPECT_TRUE(fs::exists(component() / left));

    ProgramRun real = generate(output());
    EXPECT_EQ(real.exitStatus, 0) << real.err;
    // After the real run, the component directory holds only a.out.
    EXPECT_EQ(Listing(component()), std::vector<std::string>{"a.out"});
}

TEST_F(FileSafetyTest, AHardLinkedTargetIsReplacedAndItsOtherNameKeepsTheEarlierContents) {
    writeCatalogue({"Template: t", "File: simple\\part.src a.out"});
    WriteBytes(component() / "a.out", "earlier");
    // other-name, in the output folder, shares a.out's contents as a second hard link, so a.out
    // has one other name.
    fs::create_hard_link(component() / "a.out", output() / "other-name");

    ProgramRun dry = generate(output(), true);
    EXPECT_NE(dry.err.find((component() / "a.out").string() +
                           " exists and would be replaced by a new file; its 1 other name(s) (hard links) would keep "
                           "the earlier contents\n"),
              std::string::npos)
        << dry.err;
    ProgramRun real = generate(output());
    EXPECT_EQ(real.exitStatus, 0) << real.err;
    EXPECT_EQ(ReadBytes(component() / "a.out"), "MyPart\n");
    // a.out now holds the new contents while other-name still reads "earlier", which shows a.out
    // was replaced by a new file rather than rewritten in place.
    EXPECT_EQ(ReadBytes(output() / "other-name"), "earlier");
}

TEST_F(FileSafetyTest, AFileLineIntoTheRecordFolderIsReportedPredictedAndRefused) {
    // The second name starts with an unset marker. Once %%nothing%% is empty it reads
    // ".\.quorvel\x", which goes into the record folder.
    writeCatalogue({"Template: t", "Description: T", "File: simple\\part.src .quorvel\\record",
                    "File: simple\\part.src %%nothing%%.\\.quorvel\\x", "File: simple\\part.src a.out"});
    const std::string dat = catalogue().string();
    ProgramRun check = runWithCatalogue({"check"});
    EXPECT_EQ(check.exitStatus, 1);
    EXPECT_NE(check.out.find(dat + ":6: generated name \".quorvel\\record\" goes into .quorvel, the folder that "
                                   "keeps the record of the component; generating it fails"),
              std::string::npos)
        << check.out;
    // Only once its marker stands for nothing does the second name reach the folder.
    EXPECT_NE(check.out.find(dat + ":7: generated name"), std::string::npos) << check.out;

    // The record folder is made before the dry run, so the refusal does not depend on whether it
    // exists.
    fs::create_directories(component() / ".quorvel");
    ProgramRun dry = generate(output(), true);
    EXPECT_EQ(dry.exitStatus, 2);
    EXPECT_NE(dry.err.find("generated name \".quorvel\\record\" goes into .quorvel, the folder that keeps the "
                           "record of the component; it would not be generated"),
              std::string::npos)
        << dry.err;
    ProgramRun real = generate(output());
    EXPECT_EQ(real.exitStatus, 2);
    EXPECT_NE(real.err.find((component() / ".quorvel/record").string() +
                            "\nThe generated file would go into .quorvel, the folder that keeps the record of the "
                            "component.\n"),
              std::string::npos)
        << real.err;
    // Only the record of the run went there.
    EXPECT_EQ(Listing(component()), (std::vector<std::string>{"a.out"}));
    // Exactly one entry is allowed in .quorvel, and the next line requires it to be a regular file
    // named record.
    EXPECT_EQ(std::distance(fs::directory_iterator(component() / ".quorvel"), {}), 1);
    EXPECT_TRUE(fs::is_regular_file(component() / ".quorvel" / "record"));
    EXPECT_EQ(ReadBytes(component() / "a.out"), "MyPart\n");
}

}  // namespace
}  // namespace cli_testing
