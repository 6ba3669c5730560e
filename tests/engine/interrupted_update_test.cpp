// An update killed at any step of writing its files or its record leaves every file as
// it was or as the update makes it, never cut short; run again, it ends where an update
// that was never interrupted ends, with no temporary file left behind.
#include "engine/component_update.h"

#include "engine/component_record.h"
#include "engine/component_status.h"
#include "host/files/temporary_files.h"
#include "support/generate_fixture.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include <unistd.h>

// Entries read as the record writes them, when a comparison fails.
inline void PrintTo(const ComponentRecord::GeneratedFile& file, std::ostream* out) {
    *out << "File: " << std::oct << file.permissions << std::dec << " " << file.base << " " << file.name;
}

namespace {

namespace fs = std::filesystem;
using Step = host::FileWriteService::Step;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

constexpr int ExitCode = 3;

// Ends the process when the run reaches the step for the nth time (from 1): by the
// signal, or, for signal 0, by _exit, which runs no handler and removes nothing.
class DieAtStep final : public host::FileWriteService {
public:
    DieAtStep(int signal, Step at, int nth) : signal_(signal), at_(at), nth_(nth) {}

    ssize_t write(int fd, const void* data, std::size_t size) override { return ::write(fd, data, size); }
    void before(Step step) override {
        if (step != at_ || --nth_ != 0) return;
        if (signal_ == 0) ::_exit(ExitCode);
        std::raise(signal_);
    }

private:
    int signal_;
    Step at_;
    int nth_;
};

const std::string Base = "one\ntwo\nthree\nfour\nfive\n";
const std::string Changed = "one\ntwo\nthree\nfour\nFIVE\n";

// A component with a file the update merges, one it replaces, one in conflict, one it
// adds and one it removes, and as many untouched files as asked.
class UpdateScenario : public testing_support::GenerationSetup {
public:
    explicit UpdateScenario(int untouched) {
        context.templateStore = store.str();
        std::vector<std::pair<std::string, std::string>> sames;
        for (int i = 0; i < untouched; ++i) sames.emplace_back("same" + std::to_string(i), "same\n");
        useTemplate({{"merged", Base}, {"updated", Base}, {"conflict", Base}, {"dropped", Base}}, sames);
        EXPECT_EQ(RunGenerateCommand(context).status, GenerationResult::Status::Completed);
        WriteBytes(component() / "merged.txt", "one\nmine\nthree\nfour\nfive\n");
        WriteBytes(component() / "conflict.txt", "one\ntwo\nthree\nfour\nmine\n");
        useTemplate({{"merged", Changed}, {"updated", Changed}, {"conflict", Changed}, {"added", "added\n"}}, sames);
        before = Files();
    }

    // The component's files (not the record) with their bytes.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(component()))
            if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadBytes(entry.path());
        return files;
    }

    // Every file the record names, with its base and permissions.
    std::vector<ComponentRecord::GeneratedFile> RecordedFiles() const {
        auto read = ReadRecord(ReadBytes(component() / ".quorvel" / "record"));
        if (auto* error = std::get_if<RecordError>(&read)) ADD_FAILURE() << error->line << ": " << error->reason;
        return std::get_if<ComponentRecord>(&read) ? std::get<ComponentRecord>(read).files
                                                   : std::vector<ComponentRecord::GeneratedFile>{};
    }

    std::vector<std::string> Temporaries() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(component()))
            if (host::TemporaryNameOwner(entry.path().filename().string())) found.push_back(entry.path().string());
        return found;
    }

    std::map<std::string, std::string> before;
    testing_support::TempDir store;

private:
    void useTemplate(const std::vector<std::pair<std::string, std::string>>& files,
                     const std::vector<std::pair<std::string, std::string>>& sames) {
        catalogue.clear();
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const auto* list : {&files, &sames}) {
            for (const auto& [name, contents] : *list) {
                WriteBytes(install.path() / (name + ".in"), contents);
                pairs.emplace_back(name + ".in", name + ".txt");
            }
        }
        addTemplate(pairs);
    }
};

struct InterruptCase {
    const char* name;
    int signal;  // 0: _exit
    Step at;
    int nth;
    int untouched;  // none: each file is synced and placed on its own; more: all at once
};

class InterruptedUpdateTest : public ::testing::TestWithParam<InterruptCase> {};

TEST_P(InterruptedUpdateTest, EveryFileIsWholeAndARerunEndsAsAnUninterruptedUpdate) {
    const InterruptCase& c = GetParam();
    UpdateScenario reference(c.untouched);
    const UpdateResult uninterrupted = RunUpdateCommand(reference.context);
    ASSERT_TRUE(uninterrupted.failures.empty());
    const std::map<std::string, std::string> finished = reference.Files();

    UpdateScenario scenario(c.untouched);
    // Forked, so that the child writes into this scenario's folders.
    GTEST_FLAG_SET(death_test_style, "fast");
    const auto died = [&](int status) {
        return c.signal == 0 ? ::testing::ExitedWithCode(ExitCode)(status) : ::testing::KilledBySignal(c.signal)(status);
    };
    EXPECT_EXIT(
        {
            host::RemoveTemporariesOnInterrupt();
            DieAtStep die(c.signal, c.at, c.nth);
            scenario.context.fileWrites = &die;
            RunUpdateCommand(scenario.context);
            // Reaching here means the step never came: the case is wrong.
            std::_Exit(0);
        },
        died, "");

    const std::map<std::string, std::string> cut = scenario.Files();
    for (const auto& [name, bytes] : cut) {
        if (host::TemporaryNameOwner(name)) continue;
        const auto was = scenario.before.find(name);
        const auto will = finished.find(name);
        EXPECT_TRUE((was != scenario.before.end() && bytes == was->second) ||
                    (will != finished.end() && bytes == will->second))
            << name << " holds neither its old nor its new bytes: " << bytes;
    }
    // The handler of a catchable signal removes what the run had begun.
    if (c.signal == SIGTERM) {
        EXPECT_EQ(scenario.Temporaries(), std::vector<std::string>{});
    }

    const UpdateResult rerun = RunUpdateCommand(scenario.context);
    EXPECT_TRUE(rerun.failures.empty());
    EXPECT_EQ(scenario.Files(), finished);
    EXPECT_EQ(scenario.Temporaries(), std::vector<std::string>{});
    // A conflict written before the cut keeps the base its merge promised, though the
    // rerun leaves its markers alone.
    EXPECT_EQ(scenario.RecordedFiles(), reference.RecordedFiles());
    EXPECT_FALSE(std::filesystem::exists(scenario.component() / ".quorvel" / "pending"));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, InterruptedUpdateTest,
    ::testing::Values(InterruptCase{"killed at creating the first file", SIGKILL, Step::Create, 1, 0},
                      InterruptCase{"exit before syncing the second file", 0, Step::Sync, 2, 0},
                      InterruptCase{"killed before renaming the third file", SIGKILL, Step::Rename, 3, 0},
                      InterruptCase{"SIGTERM before renaming the first file", SIGTERM, Step::Rename, 1, 0},
                      InterruptCase{"exit at creating the record", 0, Step::Create, 5, 0},
                      InterruptCase{"killed before renaming the record", SIGKILL, Step::Rename, 5, 0},
                      InterruptCase{"killed at creating the third of many", SIGKILL, Step::Create, 3, 4},
                      InterruptCase{"exit before the sync of many", 0, Step::Sync, 1, 4},
                      InterruptCase{"killed between renaming many", SIGKILL, Step::Rename, 2, 4},
                      InterruptCase{"SIGTERM between renaming many", SIGTERM, Step::Rename, 4, 4},
                      InterruptCase{"exit before renaming the record after many", 0, Step::Rename, 5, 4}),
    testing_support::ByRowName());

}  // namespace
