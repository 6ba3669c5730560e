// An update brings a generated component up to a changed template: the user edits files
// after a Generate, the template changes in the install directory, and every file ends
// as the three-way decision says, with the record ready for the next update.
#include "engine/component_update.h"

#include "engine/component_record.h"
#include "engine/component_status.h"
#include "host/files/content_hash.h"
#include "support/generate_fixture.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Action = FileUpdate::Action;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

// Apart from ReportWord, which says "kept" for two actions.
std::string ActionName(Action action) {
    // Each enumerator maps to its own name, so a report line shows the action exactly as it is
    // declared and a row's expected report reads like the enum.
    switch (action) {
        case Action::Unchanged: return "Unchanged";
        case Action::Updated: return "Updated";
        case Action::KeptYours: return "KeptYours";
        case Action::Merged: return "Merged";
        case Action::Conflict: return "Conflict";
        case Action::BinaryConflict: return "BinaryConflict";
        case Action::Added: return "Added";
        case Action::Removed: return "Removed";
        case Action::KeptEdited: return "KeptEdited";
        case Action::DeletedByYou: return "DeletedByYou";
    }
    // Reached only for a value outside the listed enumerators; "?" then makes that row's report
    // differ from any expected line.
    return "?";
}

// One line per reported file: "name Action", then the conflicts, "unresolved" and the
// beside name where they apply.
std::vector<std::string> ReportLines(const UpdateResult& result) {
    // Lines keep the order of result.files, so every expected report also fixes the order in which
    // the update reports its files.
    std::vector<std::string> lines;
    for (const UpdatedFile& file : result.files) {
        std::string line = file.name + " " + ActionName(file.action);
        // The count is added only when it is nonzero: one overlap gives "t.txt Conflict x1", and a
        // clean file gives just its name and action.
        if (file.conflicts) line += " x" + std::to_string(file.conflicts);
        if (file.unresolved) line += " unresolved";
        // Names the file the template's version went to, as in "x.bin BinaryConflict beside
        // x.template.bin" when both sides changed a binary.
        if (!file.beside.empty()) line += " beside " + file.beside;
        lines.push_back(std::move(line));
    }
    return lines;
}

// Joins each failure's path and system reason, one per line, to show with a failed check that
// expected no failures.
std::string Failures(const UpdateResult& result) {
    std::string text;
    for (const FileFailure& failure : result.failures)
        text += failure.path + ": " + failure.problem.systemReason.message() + "\n";
    return text;
}

// A template file: its name in the install directory, the File line's generated name
// and its bytes.
struct Source {
    std::string input;
    std::string generated;
    std::string contents;
};

// Writes template versions into the install directory, generates, runs updates with the usual
// checks, and reads back the component's files and record.
class UpdateFixture : protected testing_support::GenerationSetup {
protected:
    // The context's template store is the fixture's own temporary folder, so each test keeps its
    // store apart.
    UpdateFixture() { context.templateStore = store.str(); }

    // The template as the definition file lists it now, its files written anew.
    void useTemplate(const std::vector<Source>& sources) {
        // The catalogue is emptied before the sources are listed again, so the template passed in
        // stands for the definition file as it is now and not on top of an earlier listing.
        catalogue.clear();
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const Source& source : sources) {
            // Writing under the same input name replaces the earlier bytes, which is how a test
            // changes the template between Generate and update.
            WriteBytes(install.path() / source.input, source.contents);
            pairs.emplace_back(source.input, source.generated);
        }
        // The pairs keep the order of sources, with the input name first and the generated name
        // second.
        addTemplate(pairs);
    }

    void generate() {
        // A failed ASSERT here returns from generate only, but gtest still counts it as a fatal
        // failure of the test.
        GenerationResult generated = RunGenerateCommand(context);
        ASSERT_EQ(generated.status, GenerationResult::Status::Completed);
    }

    // Every call checks that the status is Done, that nothing failed and that nothing stopped the
    // run; the default options write, and a dry run passes write false with a diff callback.
    UpdateResult update(const UpdateOptions& options = {}) {
        UpdateResult result = RunUpdateCommand(context, options);
        EXPECT_EQ(result.status, UpdateResult::Status::Done);
        EXPECT_TRUE(result.failures.empty()) << Failures(result);
        EXPECT_FALSE(result.stoppedBy);
        return result;
    }

    std::string read(const std::string& name) const { return ReadBytes(component() / name); }
    void write(const std::string& name, std::string_view bytes) const { WriteBytes(component() / name, bytes); }
    bool exists(const std::string& name) const { return fs::exists(component() / name); }

    ComponentRecord record() const {
        auto read = ReadRecord(ReadBytes(component() / ".quorvel" / "record"));
        // A parse error is reported with its line and reason as a non-fatal failure, and the test
        // goes on with an empty record.
        if (auto* error = std::get_if<RecordError>(&read)) ADD_FAILURE() << error->line << ": " << error->reason;
        // Checking the alternative first keeps std::get from throwing bad_variant_access when the
        // parse failed.
        return std::get_if<ComponentRecord>(&read) ? std::get<ComponentRecord>(read) : ComponentRecord{};
    }

    // Every regular file under the component with its bytes, the record folder included.
    std::map<std::string, std::string> snapshot() const {
        // Keys are paths relative to the component in generic form, such as "sub/b.out" and
        // ".quorvel/record", and the map keeps them sorted.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(component()))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), component()).generic_string()] = ReadBytes(entry.path());
        return files;
    }

    // The files the user sees, without the record folder.
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        // Names come from the map, so they are already sorted.
        for (const auto& [name, bytes] : snapshot())
            if (!name.starts_with(".quorvel/")) names.push_back(name);
        return names;
    }

    // The folder that the fixture's context uses as its template store.
    testing_support::TempDir store;
};

// ---- One file in each way the two sides can have changed it -------------------------

const std::string Base = "one\ntwo\nthree\nfour\nfive\n";
// This template file is listed in every row and never edited, so each row also checks that an
// update leaves an unrelated in-step file as it was.
const std::string Keep = "// stays as generated\n";

// What a row expects of one component file after the update.
struct Expected {
    std::string name;
    std::optional<std::string> contents;  // none: the file must not be there
};

// One row of the decision table: how the file stood at Generate, what the user did, how the
// template stands at the update, and the report and disk that follow.
struct UpdateCase {
    const char* name;
    std::string generated;              // the File line's generated name
    std::optional<std::string> before;  // the template file at the Generate; none: not listed yet
    // Empty means the user edits the file under its generated name; it is set where that name
    // holds a placeholder or where the template does not list the file yet.
    std::string onDisk = {};            // the generated file's name, where the user edits it
    // When false, yours is ignored and the file stays as Generate wrote it.
    bool edits = false;
    std::optional<std::string> yours = {};  // what the user leaves; none: deleted
    std::optional<std::string> after = {};  // the template file at the update; none: dropped
    const char* partname = nullptr;         // a new answer given before the update
    std::vector<std::string> report = {};
    std::vector<Expected> disk = {};
};

// Runs each UpdateCase through a Generate, the user's edit and an update.
class ComponentUpdateTest : public ::testing::TestWithParam<UpdateCase>, protected UpdateFixture {
protected:
    std::vector<Source> templateWith(const std::optional<std::string>& contents) const {
        // keep.in is always listed first, so every template has at least one file.
        std::vector<Source> sources{{"keep.in", "keep.txt", Keep}};
        // t.in is listed only when the row gives contents; none leaves the file out of the
        // template, as for a file not yet listed or a file dropped.
        if (contents) sources.push_back({"t.in", GetParam().generated, *contents});
        return sources;
    }
};

// Order matters: Generate must see the before version, the edit and the new answer must land
// between Generate and the update, and the template changes last.
TEST_P(ComponentUpdateTest, EachFileEndsAsDecidedAndIsReported) {
    const UpdateCase& c = GetParam();
    useTemplate(templateWith(c.before));
    generate();
    if (c.edits) {
        // A placeholder-free name is needed where the generated name holds one: in "a changed
        // answer renames an edited file" the user edits MyPart.h, not "%%partname%%.h".
        const std::string name = c.onDisk.empty() ? c.generated : c.onDisk;
        // A none in yours means the user deleted the file.
        if (c.yours)
            write(name, *c.yours);
        else
            fs::remove(component() / name);
    }
    // The answer changes after Generate, so the record's bases stem from the old answer while the
    // update fills the template with the new one.
    if (c.partname) symbols.setValue(&env, "partname", c.partname);
    useTemplate(templateWith(c.after));

    const UpdateResult result = update();
    EXPECT_EQ(ReportLines(result), c.report);
    // conflicts() must be true exactly when some reported file is a text or binary conflict.
    EXPECT_EQ(result.conflicts(), std::any_of(result.files.begin(), result.files.end(), [](const UpdatedFile& f) {
                  return f.action == Action::Conflict || f.action == Action::BinaryConflict;
              }));
    // keep.txt is in every row's template and so is always on disk.
    std::vector<std::string> expectedListing{"keep.txt"};
    for (const Expected& file : c.disk) {
        // A file with no contents must be gone, and it is left out of the listing.
        if (!file.contents) {
            EXPECT_FALSE(exists(file.name)) << file.name;
            continue;
        }
        expectedListing.push_back(file.name);
        EXPECT_EQ(read(file.name), *file.contents) << file.name;
    }
    // Sorted to match listing, which comes sorted from snapshot's map.
    std::sort(expectedListing.begin(), expectedListing.end());
    // Comparing the full listing also catches stray files, such as a template copy left beside a
    // text file.
    EXPECT_EQ(listing(), expectedListing);
    EXPECT_EQ(read("keep.txt"), Keep);
}

// In the merge rows the user changes line two and the template changes line five, so both changes
// land. In the overlap rows both sides change line three, which gives one block with "your edit"
// above the separator and "the template" below it, one block per separate overlap. The markers
// take the file's CRLF line ends. A binary keeps the user's bytes and gets the template's bytes
// beside it. A changed answer renames the generated file: the new name is Added, and the old name,
// no longer listed, is Removed when untouched and KeptEdited when edited.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComponentUpdateTest,
    ::testing::Values(
        UpdateCase{.name = "neither side changed the file",
                   .generated = "same.txt",
                   .before = Base,
                   .after = Base,
                   .report = {},
                   .disk = {{"same.txt", Base}}},
        UpdateCase{.name = "only the template changed it",
                   .generated = "t.txt",
                   .before = Base,
                   .after = "one\ntwo\nthree\nfour\nFIVE\n",
                   .report = {"t.txt Updated"},
                   .disk = {{"t.txt", "one\ntwo\nthree\nfour\nFIVE\n"}}},
        UpdateCase{.name = "only the user changed it",
                   .generated = "t.txt",
                   .before = Base,
                   .edits = true,
                   .yours = "one\nmine\nthree\nfour\nfive\n",
                   .after = Base,
                   .report = {"t.txt KeptYours"},
                   .disk = {{"t.txt", "one\nmine\nthree\nfour\nfive\n"}}},
        UpdateCase{.name = "a user edit apart from the template change",
                   .generated = "t.txt",
                   .before = Base,
                   .edits = true,
                   .yours = "one\nmine\nthree\nfour\nfive\n",
                   .after = "one\ntwo\nthree\nfour\nFIVE\n",
                   .report = {"t.txt Merged"},
                   .disk = {{"t.txt", "one\nmine\nthree\nfour\nFIVE\n"}}},
        UpdateCase{.name = "overlapping edits",
                   .generated = "t.txt",
                   .before = Base,
                   .edits = true,
                   .yours = "one\ntwo\nmine\nfour\nfive\n",
                   .after = "one\ntwo\ntheirs\nfour\nfive\n",
                   .report = {"t.txt Conflict x1"},
                   .disk = {{"t.txt", "one\ntwo\n<<<<<<< your edit\nmine\n=======\ntheirs\n>>>>>>> the template\n"
                                      "four\nfive\n"}}},
        UpdateCase{.name = "two overlaps far apart",
                   .generated = "t.txt",
                   .before = "1\n2\n3\n4\n5\n6\n7\n8\n9\n",
                   .edits = true,
                   .yours = "1\nmine\n3\n4\n5\n6\n7\nmine too\n9\n",
                   .after = "1\ntheirs\n3\n4\n5\n6\n7\ntheirs too\n9\n",
                   .report = {"t.txt Conflict x2"},
                   .disk = {{"t.txt", "1\n<<<<<<< your edit\nmine\n=======\ntheirs\n>>>>>>> the template\n3\n4\n5\n6\n7\n"
                                      "<<<<<<< your edit\nmine too\n=======\ntheirs too\n>>>>>>> the template\n9\n"}}},
        UpdateCase{.name = "deleted by the user while the template changed it",
                   .generated = "t.txt",
                   .before = Base,
                   .edits = true,
                   .yours = std::nullopt,
                   .after = "one\ntwo\nthree\nfour\nFIVE\n",
                   .report = {"t.txt DeletedByYou"},
                   .disk = {{"t.txt", std::nullopt}}},
        UpdateCase{.name = "a file the template added",
                   .generated = "new.txt",
                   .before = std::nullopt,
                   .after = "new\n",
                   .report = {"new.txt Added"},
                   .disk = {{"new.txt", "new\n"}}},
        UpdateCase{.name = "a file the template added where the user made one of that name",
                   .generated = "new.txt",
                   .before = std::nullopt,
                   .onDisk = "new.txt",
                   .edits = true,
                   .yours = "mine\n",
                   .after = "theirs\n",
                   .report = {"new.txt Conflict x1"},
                   .disk = {{"new.txt", "<<<<<<< your edit\nmine\n=======\ntheirs\n>>>>>>> the template\n"}}},
        UpdateCase{.name = "an untouched file the template dropped",
                   .generated = "old.txt",
                   .before = Base,
                   .after = std::nullopt,
                   .report = {"old.txt Removed"},
                   .disk = {{"old.txt", std::nullopt}}},
        UpdateCase{.name = "an edited file the template dropped",
                   .generated = "old.txt",
                   .before = Base,
                   .edits = true,
                   .yours = "one\nmine\n",
                   .after = std::nullopt,
                   .report = {"old.txt KeptEdited"},
                   .disk = {{"old.txt", "one\nmine\n"}}},
        UpdateCase{.name = "a binary file changed on both sides",
                   .generated = "x.bin",
                   .before = "a\0b\n"s,
                   .edits = true,
                   .yours = "a\0mine\n"s,
                   .after = "a\0theirs\n"s,
                   .report = {"x.bin BinaryConflict beside x.template.bin"},
                   .disk = {{"x.bin", "a\0mine\n"s}, {"x.template.bin", "a\0theirs\n"s}}},
        UpdateCase{.name = "a CRLF template changed apart from the user edit",
                   .generated = "t.txt",
                   .before = "one\r\ntwo\r\nthree\r\nfour\r\n",
                   .edits = true,
                   .yours = "one\r\nmine\r\nthree\r\nfour\r\n",
                   .after = "one\r\ntwo\r\nthree\r\nFOUR\r\n",
                   .report = {"t.txt Merged"},
                   .disk = {{"t.txt", "one\r\nmine\r\nthree\r\nFOUR\r\n"}}},
        UpdateCase{.name = "a CRLF template in conflict",
                   .generated = "t.txt",
                   .before = "one\r\ntwo\r\n",
                   .edits = true,
                   .yours = "one\r\nmine\r\n",
                   .after = "one\r\ntheirs\r\n",
                   .report = {"t.txt Conflict x1"},
                   .disk = {{"t.txt", "one\r\n<<<<<<< your edit\r\nmine\r\n=======\r\ntheirs\r\n>>>>>>> the template\r\n"}}},
        UpdateCase{.name = "a changed answer in an untouched file",
                   .generated = "part.h",
                   .before = "class %%partname%%;\nint x;\n",
                   .after = "class %%partname%%;\nint x;\n",
                   .partname = "Other",
                   .report = {"part.h Updated"},
                   .disk = {{"part.h", "class Other;\nint x;\n"}}},
        UpdateCase{.name = "a changed answer apart from the user edit",
                   .generated = "part.h",
                   .before = "class %%partname%%;\nint x;\nint y;\n",
                   .edits = true,
                   .yours = "class MyPart;\nint x;\nint mine;\n",
                   .after = "class %%partname%%;\nint x;\nint y;\n",
                   .partname = "Other",
                   .report = {"part.h Merged"},
                   .disk = {{"part.h", "class Other;\nint x;\nint mine;\n"}}},
        // The file under its old name is one the template no longer lists.
        UpdateCase{.name = "a changed answer renames an untouched file",
                   .generated = "%%partname%%.h",
                   .before = "class %%partname%%;\n",
                   .after = "class %%partname%%;\n",
                   .partname = "Other",
                   .report = {"Other.h Added", "MyPart.h Removed"},
                   .disk = {{"Other.h", "class Other;\n"}, {"MyPart.h", std::nullopt}}},
        UpdateCase{.name = "a changed answer renames an edited file",
                   .generated = "%%partname%%.h",
                   .before = "class %%partname%%;\n",
                   .onDisk = "MyPart.h",
                   .edits = true,
                   .yours = "class MyPart; // mine\n",
                   .after = "class %%partname%%;\n",
                   .partname = "Other",
                   .report = {"Other.h Added", "MyPart.h KeptEdited"},
                   .disk = {{"Other.h", "class Other;\n"}, {"MyPart.h", "class MyPart; // mine\n"}}}),
    testing_support::ByRowName());

// ---- Several files at once, updated more than once ----------------------------------

const std::string Apart = "one\nmine\nthree\nfour\nfive\n";
// Apart changes line two of Base, ApartTheirs changes line five, and Merged holds both changes,
// the clean three-way result of the two.
const std::string ApartTheirs = "one\ntwo\nthree\nfour\nFIVE\n";
const std::string Merged = "one\nmine\nthree\nfour\nFIVE\n";

// A template of five files, generated; the user edits three and deletes one, and the
// template changes every one of them and drops one.
class UpdateAgainTest : public ::testing::Test, protected UpdateFixture {
protected:
    // Between the two templates, merged.txt is edited apart from the template change, overlap.txt
    // is edited on the template's line, x.bin changes on both sides, deleted.txt is removed,
    // dropped.txt is edited and then dropped, updated.txt is left untouched, and added.txt is new.
    UpdateAgainTest() {
        useTemplate({{"merged.in", "merged.txt", Base},
                     {"overlap.in", "overlap.txt", Base},
                     {"x.in", "x.bin", "a\0b\n"s},
                     {"deleted.in", "deleted.txt", Base},
                     {"dropped.in", "dropped.txt", Base},
                     {"updated.in", "updated.txt", Base}});
        EXPECT_EQ(RunGenerateCommand(context).status, GenerationResult::Status::Completed);
        write("merged.txt", Apart);
        write("overlap.txt", "one\ntwo\nmine\nfour\nfive\n");
        write("x.bin", "a\0mine\n"s);
        fs::remove(component() / "deleted.txt");
        write("dropped.txt", "edited\n");
        // dropped.in is no longer listed and added.in is new; each text file still listed changes
        // line five of Base, apart from overlap.txt, which changes line three.
        useTemplate({{"merged.in", "merged.txt", ApartTheirs},
                     {"overlap.in", "overlap.txt", "one\ntwo\ntheirs\nfour\nfive\n"},
                     {"x.in", "x.bin", "a\0theirs\n"s},
                     {"deleted.in", "deleted.txt", ApartTheirs},
                     {"updated.in", "updated.txt", ApartTheirs},
                     {"added.in", "added.txt", "added\n"}});
    }

    // Files appear in the new template's listing order, with the dropped file after them.
    const std::vector<std::string> firstReport{"merged.txt Merged",
                                               "overlap.txt Conflict x1",
                                               "x.bin BinaryConflict beside x.template.bin",
                                               "deleted.txt DeletedByYou",
                                               "updated.txt Updated",
                                               "added.txt Added",
                                               "dropped.txt KeptEdited"};
};

// Inode and modification time tell whether a file was replaced or rewritten, even when its bytes
// end up the same.
struct Identity {
    ino_t inode;
    timespec modified;
};

// Stats every regular file under folder, keyed by its generic relative path; st_mtim is the POSIX
// modification time with nanoseconds.
std::map<std::string, Identity> Identities(const fs::path& folder) {
    std::map<std::string, Identity> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        struct stat info {};
        // A failed stat is a non-fatal failure and leaves that entry zeroed.
        EXPECT_EQ(::stat(entry.path().c_str(), &info), 0) << entry.path();
        found[fs::relative(entry.path(), folder).generic_string()] = {info.st_ino, info.st_mtim};
    }
    return found;
}

TEST_F(UpdateAgainTest, ASecondUpdateWithNothingNewWritesNoFileAndReportsOnlyWhatStillNeedsTheUser) {
    // The first update settles every file as firstReport says, and its result is the state that a
    // second update must keep.
    EXPECT_EQ(ReportLines(update()), firstReport);
    const std::map<std::string, std::string> after = snapshot();
    const std::map<std::string, Identity> identities = Identities(component());

    // Nothing has changed since: the template, the answers and the files are as the first update
    // left them.
    const UpdateResult again = update();
    // The merged file and the user's binary are the user's now; the conflict is not
    // merged again while its markers stand.
    EXPECT_EQ(ReportLines(again), (std::vector<std::string>{"merged.txt KeptYours", "overlap.txt Conflict unresolved",
                                                             "x.bin KeptYours", "deleted.txt DeletedByYou"}));
    for (const UpdatedFile& file : again.files)
        EXPECT_TRUE(file.unresolved || !FileUpdate{.action = file.action}.writes()) << file.name;
    // The whole snapshot, record included, must match byte for byte.
    EXPECT_EQ(snapshot(), after);
    const std::map<std::string, Identity> identitiesAgain = Identities(component());
    for (const auto& [name, identity] : identities) {
        // The record is written by every update; its bytes are compared above.
        if (name.starts_with(".quorvel/")) continue;
        // The same inode and the same modification time, down to the nanosecond, mean the file was
        // neither replaced nor rewritten.
        ASSERT_TRUE(identitiesAgain.contains(name)) << name;
        EXPECT_EQ(identitiesAgain.at(name).inode, identity.inode) << name;
        EXPECT_EQ(identitiesAgain.at(name).modified.tv_sec, identity.modified.tv_sec) << name;
        EXPECT_EQ(identitiesAgain.at(name).modified.tv_nsec, identity.modified.tv_nsec) << name;
    }
}

TEST_F(UpdateAgainTest, ADryRunChangesNoByteAndReportsWhatTheUpdateThenDoes) {
    const std::map<std::string, std::string> before = snapshot();
    std::vector<std::string> diffed;
    // With write false the update only reports, and the diff callback gets each file whose bytes
    // would change together with its diff.
    const UpdateResult dry = update({.write = false, .diff = [&](std::string_view name, const std::string& diff) {
                                         EXPECT_FALSE(diff.empty()) << name;
                                         diffed.emplace_back(name);
                                     }});
    // No byte on disk may change, record included.
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(ReportLines(dry), firstReport);
    // Only the files whose bytes would change have a diff; the binary's goes beside it.
    EXPECT_EQ(diffed, (std::vector<std::string>{"merged.txt", "overlap.txt", "x.template.bin", "updated.txt",
                                                "added.txt"}));

    // The real update that follows reports the same and now changes the files.
    EXPECT_EQ(ReportLines(update()), firstReport);
    EXPECT_NE(snapshot(), before);
}

TEST_F(UpdateAgainTest, TheRecordAfterAnUpdateIsTheBaseOfTheNext) {
    update();
    // Every file the update settled is recorded with the template's version: a clean
    // merge counts as the user's edit on top of it.
    host::Result<ComponentRecord> record = ReadComponentRecord(component().string());
    // describe gives the reason when the record cannot be read.
    ASSERT_TRUE(record) << record.describe();
    std::map<std::string, RecordedFileStatus::State> states;
    // StatusOf compares each recorded file on disk with its recorded base, and the states are
    // keyed by name for the comparison.
    for (const auto& file : StatusOf(&env, component().string(), *record, store.str()).files)
        states[file.name] = file.state;
    using State = RecordedFileStatus::State;
    // merged.txt holds Merged against its recorded base ApartTheirs, so it counts as edited;
    // dropped.txt is absent because the template no longer lists it.
    EXPECT_EQ(states, (std::map<std::string, State>{{"merged.txt", State::Edited},
                                                    {"overlap.txt", State::Edited},
                                                    {"x.bin", State::Edited},
                                                    {"deleted.txt", State::Deleted},
                                                    {"updated.txt", State::InStep},
                                                    {"added.txt", State::InStep}}));

    // The template changes merged.txt where it changed before: against the old base this
    // would overlap its earlier change, against the recorded one it applies cleanly.
    useTemplate({{"merged.in", "merged.txt", "one\ntwo\nthree\nfour\nFIVE\nsix\n"},
                 {"overlap.in", "overlap.txt", "one\ntwo\ntheirs\nfour\nfive\n"},
                 {"x.in", "x.bin", "a\0theirs\n"s},
                 {"deleted.in", "deleted.txt", ApartTheirs},
                 {"updated.in", "updated.txt", "one\ntwo\nthree\nfour\nFIVE\nsix\n"},
                 {"added.in", "added.txt", "added\n"}});
    // added.txt is in step and its template did not change, so it is not reported, and the
    // conflict stays unresolved.
    EXPECT_EQ(ReportLines(update()),
              (std::vector<std::string>{"merged.txt Merged", "overlap.txt Conflict unresolved", "x.bin KeptYours",
                                        "deleted.txt DeletedByYou", "updated.txt Updated"}));
    // With base ApartTheirs, the user's Merged and the template's added "six", the user's line two
    // and the template's new line apply apart, giving one, mine, three, four, FIVE, six.
    EXPECT_EQ(read("merged.txt"), "one\nmine\nthree\nfour\nFIVE\nsix\n");
    EXPECT_EQ(read("updated.txt"), "one\ntwo\nthree\nfour\nFIVE\nsix\n");
    const std::map<std::string, std::string> settled = snapshot();
    // A further update with nothing new reports only what still needs the user and changes no
    // byte.
    EXPECT_EQ(ReportLines(update()), (std::vector<std::string>{"merged.txt KeptYours", "overlap.txt Conflict unresolved",
                                                                "x.bin KeptYours", "deleted.txt DeletedByYou"}));
    EXPECT_EQ(snapshot(), settled);
}

TEST_F(UpdateAgainTest, AConflictLeftUnresolvedIsLeftAloneUntilTheUserResolvesIt) {
    // The first update leaves overlap.txt with conflict markers.
    update();
    const std::string conflicted = read("overlap.txt");
    ASSERT_TRUE(HoldsConflictMarkers(conflicted));
    // The template now lists only overlap.in, and it changes line five, apart from the conflicted
    // line three.
    useTemplate({{"overlap.in", "overlap.txt", "one\ntwo\ntheirs\nfour\nFIVE\n"}});

    UpdateResult again = update();
    ASSERT_FALSE(again.files.empty());
    // While the markers stand, the file is reported unresolved and its bytes stay as they were.
    EXPECT_EQ(ReportLines(again).front(), "overlap.txt Conflict unresolved");
    EXPECT_TRUE(again.conflicts());
    EXPECT_EQ(read("overlap.txt"), conflicted);

    // Resolved against the template's version the conflict was merged with: the next
    // update brings only the template's newer change.
    write("overlap.txt", "one\ntwo\nmine and theirs\nfour\nfive\n");
    again = update();
    ASSERT_FALSE(again.files.empty());
    EXPECT_EQ(ReportLines(again).front(), "overlap.txt Merged");
    EXPECT_FALSE(again.conflicts());
    EXPECT_EQ(read("overlap.txt"), "one\ntwo\nmine and theirs\nfour\nFIVE\n");
}

// ---- A record is data: the names it holds never reach outside the component files ---

struct HostileName {
    const char* name;
    std::string entry;  // as the record names the file; <out> is the output directory
};

// Each row adds one crafted name to a valid record and then runs an update.
class HostileRecordTest : public ::testing::TestWithParam<HostileName>, protected UpdateFixture {};

TEST_P(HostileRecordTest, ANameLeadingOutOrIntoTheRecordFolderIsNeverRemoved) {
    useTemplate({{"keep.in", "keep.txt", Keep}});
    generate();
    // Each file a name could reach holds its base exactly, so that an update that reached
    // it would take it for untouched and remove it.
    const fs::path outside = output.path() / "outside.txt";
    // The file in the output directory and the file in the record folder both hold Keep, whose
    // hash is the recorded base, so a name that reached either one would look untouched.
    WriteBytes(outside, Keep);
    write(".quorvel/kept.txt", Keep);
    // Starts from the record that Generate wrote, which lists only keep.txt.
    ComponentRecord crafted = record();
    ASSERT_EQ(crafted.files.size(), 1u);
    ASSERT_EQ(crafted.files[0].base, host::HashOf(Keep));
    // <out> becomes the output directory's path, which gives an absolute name.
    const std::string entry = testing_support::FillPlaceholders(GetParam().entry, {{"<out>", output.str()}});
    // The crafted entry reuses keep.txt's base, with mode 0644.
    crafted.files.push_back({entry, crafted.files[0].base, 0644});
    const std::string bytes = WriteRecord(crafted);
    // The round trip shows that the name survives WriteRecord and ReadRecord, so the update gets
    // it instead of the parser rejecting the record.
    const auto reread = ReadRecord(bytes);
    ASSERT_TRUE(std::holds_alternative<ComponentRecord>(reread));
    ASSERT_EQ(std::get<ComponentRecord>(reread).files.size(), 2u);
    write(".quorvel/record", bytes);

    // Run directly, so only the Done status is required, not an empty failure list.
    const UpdateResult result = RunUpdateCommand(context);
    EXPECT_EQ(result.status, UpdateResult::Status::Done);
    // Nothing is reported: the crafted name is neither removed nor kept as edited.
    EXPECT_EQ(ReportLines(result), std::vector<std::string>{});
    EXPECT_EQ(ReadBytes(outside), Keep);
    EXPECT_EQ(read(".quorvel/kept.txt"), Keep);
    EXPECT_EQ(read("keep.txt"), Keep);
    // The update records only what the template lists: the stray name is gone.
    const ComponentRecord written = record();
    ASSERT_EQ(written.files.size(), 1u);
    EXPECT_EQ(written.files[0].name, "keep.txt");
}

// The rows reach up out of the component with "..", by slash or backslash, or by an absolute path,
// or reach into .quorvel by a plain, backslashed or "./" name, or name the record itself.
INSTANTIATE_TEST_SUITE_P(Names, HostileRecordTest,
                         ::testing::Values(HostileName{"up a folder", "../outside.txt"},
                                           HostileName{"up a folder with backslashes", "..\\outside.txt"},
                                           HostileName{"down and further up", "sub/../../outside.txt"},
                                           HostileName{"an absolute path", "<out>/outside.txt"},
                                           HostileName{"into the record folder", ".quorvel/kept.txt"},
                                           HostileName{"into the record folder with a backslash", ".quorvel\\kept.txt"},
                                           HostileName{"into the record folder from here", "./.quorvel/kept.txt"},
                                           HostileName{"the record itself", ".quorvel/record"}),
                         testing_support::ByRowName());

}  // namespace
