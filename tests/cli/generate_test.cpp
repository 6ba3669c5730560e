// `generate`: the symbol table as the windowed program fills it, the profile and the
// command line, and every exit status.
#include "cli/cli_fixture.h"

#include "support/row_name.h"
#include "support/scoped_locale.h"

namespace cli_testing {
namespace {

using testing_support::ReadBytes;
using testing_support::WriteBytes;

// The closing line a successful generate writes on standard error; standard output stays empty.
const char* const SuccessLine =
    "quorvel-gen: Successful Completion: Generation of component source files completed successfully.\n";

// The fixture's catalogue holds a single template, index 0, with one File pair, so each test reads
// back exactly one generated file.
class GenerateTest : public CliTest {
protected:
    GenerateTest() {
        // The File pair names its output after %%filename%%, so the short name from PartArguments,
        // mypart, gives mypart.src inside the mypart component directory.
        writeCatalogue({"Template: simple", "Description: Simple part", "ParentClass: BasePart",
                        "ParentFileName: basepart", "File: simple\\part.src %%filename%%.src"});
        // Every symbol the program stores, one line per source.
        writeTemplate("simple/part.src",
                      "%%toolname%% %%toolversion%%\n"
                      "%%parentname%% %%parentfilename%%\n"
                      "%%partname%% %%filename%% %%category%% %%kind%% %%displayname%%\n"
                      "%%author%%|%%company%%|%%years%%\n"
                      "%%compiler%% %%runtimelib%%\n"
                      "%%runtimepath%% %%toolkitpath%% %%publicpath%% %%outputpath%%\n"
                      "%%upper(partname)%% %%greeting%%\n");
    }

    // Builds generate --template 0, then the part arguments, then the test's own; extra comes
    // last, so a test's --set can follow and replace a part value.
    std::vector<std::string> generate(std::vector<std::string> extra) const {
        return Concat(Concat({"generate", "--template", "0"}, PartArguments()), extra);
    }

    // The component directory and the file are both named after the short name, mypart.
    std::string generated(const fs::path& outputFolder) const {
        return ReadBytes(outputFolder / "mypart" / "mypart.src");
    }

    // Writes a profile section with author, company, compiler, runtime directory and output
    // directory; Directory decides where files go when no --output is given.
    void writeProfile(const fs::path& file, std::string_view outputFolder) const {
        WriteBytes(file, "[Quorvel]\n"
                         "Author=Ada Writer\n"
                         "Company=Widgets, Inc.\n"
                         "Compiler=kelvocc201\n"
                         "RuntimeDir=d:/odrt\n"
                         "Directory=" + std::string(outputFolder) + "\n");
    }
};

// greeting is set twice and only the second value, Hello, is expanded; with no profile, author and
// company expand empty, which leaves the two bars before the year.
TEST_F(GenerateTest, FillsTheTableLikeTheWindowedProgram) {
    ProgramRun result =
        runWithCatalogue(generate({"--set", "greeting=First", "--set", "greeting=Hello", "--output", output().string()}));
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, SuccessLine);
    // With no profile the compiler is tamsincc300 and its runtime library follows from it;
    // outputpath is the --output folder exactly as given.
    EXPECT_EQ(generated(output()),
              "Quorvel Beta 1\n"
              "BasePart basepart\n"
              "MyPart mypart Utility Drawing My Part\n"
              "||" + testing_support::YearFromClock() + "\n"
              "tamsincc300 TAMSRT30.LIB\n"
              "c:\\opendoc c:\\toolkit c:\\odparts\\public " + output().string() + "\n"
              "MYPART Hello\n");
}

TEST_F(GenerateTest, WithoutProfileOrOutputTheDefaultDirectoryIsUsed) {
    // "c:\odparts" is ~/odparts.
    fs::create_directories(home() / "odparts");
    // With neither --output nor a profile, files land in home()/odparts, which must exist
    // beforehand because a missing directory is refused.
    ProgramRun result = runWithCatalogue(generate({}));
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // The default outputpath ends the paths line, so the match includes the newline.
    EXPECT_NE(generated(home() / "odparts").find("c:\\odparts\n"), std::string::npos);
}

TEST_F(GenerateTest, ProfileFileSuppliesTheSettingsAndSetOverridesThem) {
    const fs::path profileOut = sandbox.path() / "profile-out";
    fs::create_directories(profileOut);
    const fs::path profile = sandbox.path() / "settings.ini";
    // The profile's Directory points to profileOut, so this run's result is read from there, not
    // from output().
    writeProfile(profile, profileOut.string());

    // The --set values replace the profile's author and the catalogue's ParentClass, while the
    // profile's company and compiler stay.
    ProgramRun fromProfile = runWithCatalogue(
        generate({"--profile", profile.string(), "--set", "author=Grace", "--set", "parentname=OtherBase"}));
    EXPECT_EQ(fromProfile.exitStatus, 0) << fromProfile.err;
    std::string text = generated(profileOut);
    EXPECT_NE(text.find("OtherBase basepart\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Grace|Widgets, Inc.|" + testing_support::YearFromClock() + "\n"), std::string::npos) << text;
    // The profile's compiler, kelvocc201, brings its own runtime library, KELVORTS.LIB, in place
    // of the default one.
    EXPECT_NE(text.find("kelvocc201 KELVORTS.LIB\n"), std::string::npos) << text;
    // RuntimeDir fills runtimepath; toolkitpath and publicpath keep their defaults; outputpath is
    // the profile's Directory.
    EXPECT_NE(text.find("d:/odrt c:\\toolkit c:\\odparts\\public " + profileOut.string() + "\n"),
              std::string::npos)
        << text;

    // --output wins over the profile and over a --set of outputpath.
    ProgramRun toOutput = runWithCatalogue(generate(
        {"--profile", profile.string(), "--output", output().string(), "--set", "outputpath=/nowhere"}));
    EXPECT_EQ(toOutput.exitStatus, 0) << toOutput.err;
    // The leading blank ties the match to the outputpath field at the end of the paths line.
    EXPECT_NE(generated(output()).find(" " + output().string() + "\n"), std::string::npos);
}

TEST_F(GenerateTest, UsersOwnProfileIsReadWhenNoFileIsNamed) {
    const fs::path profileOut = sandbox.path() / "profile-out";
    fs::create_directories(profileOut);
    // Without --profile, the profile at config()/Quorvel/Quorvel.ini is read.
    writeProfile(config() / "Quorvel" / "Quorvel.ini", profileOut.string());
    ProgramRun result = runWithCatalogue(generate({}));
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // The profile's author and company reach the generated file.
    EXPECT_NE(generated(profileOut).find("Ada Writer|Widgets, Inc.|"), std::string::npos);
}

// Arguments and messages are written with <out> for the output folder and <sandbox> for
// the folder that holds it.
struct RefusalCase {
    // The row name ByRowName gives each instantiated case.
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

// Each RefusalCase is run twice, once as a real run and once as a dry run.
class GenerateRefusalTest : public GenerateTest, public ::testing::WithParamInterface<RefusalCase> {
protected:
    // Gives the case whose output is a file an ordinary file to point --output at.
    GenerateRefusalTest() { WriteBytes(sandbox.path() / "plain-file", "x"); }

    // Substitutes the real paths of this run into arguments and messages alike, so expected and
    // actual text compare exactly.
    std::string resolve(const std::string& text) const {
        return testing_support::FillPlaceholders(text, {{"<out>", output().string()}, {"<sandbox>", sandbox.str()}});
    }
};

// Both runs must exit 1 with exactly the expected message; output() staying empty afterwards shows
// that neither run created the component directory.
TEST_P(GenerateRefusalTest, RefusalsExitWith1AndCreateNothing) {
    const std::string message = resolve(GetParam().message);
    for (bool dryRun : {false, true}) {
        std::vector<std::string> arguments;
        for (const std::string& argument : GetParam().arguments) arguments.push_back(resolve(argument));
        // --dry-run goes last, so the same arguments are refused in both modes.
        if (dryRun) arguments.push_back("--dry-run");
        ProgramRun result = runWithCatalogue(arguments);
        EXPECT_EQ(result.exitStatus, 1) << message << (dryRun ? " (dry run)" : "");
        EXPECT_EQ(result.err, std::string("quorvel-gen: Error: ") + message + "\n");
        EXPECT_EQ(result.out, "");
    }
    EXPECT_TRUE(Listing(output()).empty());
}

// The first case passes no part arguments at all, so the class name is the first field refused.
INSTANTIATE_TEST_SUITE_P(
    Refusals, GenerateRefusalTest,
    ::testing::Values(
        RefusalCase{"nothing entered", {"generate", "--template", "0", "--output", "<out>"},
                    "Class name must be specified (--set partname=...)"},
        RefusalCase{"an empty category",
                    Concat(Concat({"generate", "--template", "0"}, PartArguments()), {"--set", "category=", "--output", "<out>"}),
                    "Category must be specified (--set category=...)"},
        RefusalCase{"a blank in the short name",
                    Concat(Concat({"generate", "--template", "0"}, PartArguments()),
                           {"--set", "filename=my part", "--output", "<out>"}),
                    "Short name may not include spaces (--set filename=...)"},
        RefusalCase{"a missing output directory",
                    Concat(Concat({"generate", "--template", "0"}, PartArguments()), {"--output", "<out>/missing"}),
                    "Directory is not valid: <out>/missing (it must exist)"},
        RefusalCase{"an absent drive",
                    Concat(Concat({"generate", "--template", "0"}, PartArguments()), {"--output", "q:\\parts"}),
                    "Drive is not valid: q:\\parts (the present drives are C:, your home directory, and Z:, the root "
                    "directory)"},
        RefusalCase{"an output that is a file",
                    Concat(Concat({"generate", "--template", "0"}, PartArguments()), {"--output", "<sandbox>/plain-file"}),
                    "Specified directory invalid, a file with the same name already exists.: <sandbox>/plain-file (it is a "
                    "file)"}),
    testing_support::ByRowName());

// first.src's template does not exist while second.src's does; exit status 2 marks a partial
// failure, apart from the 1 of a refusal.
TEST_F(GenerateTest, FilesThatFailAreNamedAndTheOthersGenerated) {
    writeCatalogue({"Template: two", "Description: Two files", "File: two\\missing.src first.src",
                    "File: simple\\part.src second.src"});
    ProgramRun result = runWithCatalogue(generate({"--output", output().string()}));
    EXPECT_EQ(result.exitStatus, 2);
    // Each failure gives the template path under install(), the program's explanation and the
    // system's reason.
    EXPECT_EQ(result.err, "quorvel-gen: Error: These component source files could not be generated:\n\n" +
                              install().string() + "/two/missing.src\n"
                              "Could not open template file.  Verify Quorvel is running from the directory where "
                              "the template is installed, and that the template exists.\n"
                              "No such file or directory\n");
    // The failing pair leaves no file behind, and the other pair is still generated.
    EXPECT_EQ(Listing(output()), (std::vector<std::string>{"mypart", "mypart/second.src"}));
}

}  // namespace
}  // namespace cli_testing
