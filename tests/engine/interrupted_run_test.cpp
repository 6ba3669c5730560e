// A run ended by a signal at each step of writing a file leaves the earlier files whole
// and no temporary file behind, whether its files are synced one by one or all at once.
#include "engine/generate_command.h"

#include "host/files/temporary_files.h"
#include "support/generate_fixture.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Step = host::FileWriteService::Step;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

// Raises the signal when the run reaches the step for the nth time (from 1); a write is
// the step "Write".
class SignalAtStep final : public host::FileWriteService {
public:
    enum class At { Create, Write, Sync, Rename };
    SignalAtStep(int signal, At at, int nth) : signal_(signal), at_(at), nth_(nth) {}

    ssize_t write(int fd, const void* data, std::size_t size) override {
        // Half the bytes first, so that the temporary file has contents when it is cut.
        const ssize_t done = ::write(fd, data, size > 1 ? size / 2 : size);
        reached(At::Write);
        return done;
    }
    void before(Step step) override {
        switch (step) {
            case Step::Create: reached(At::Create); break;
            case Step::Sync: reached(At::Sync); break;
            case Step::Rename: reached(At::Rename); break;
        }
    }

private:
    void reached(At at) {
        if (at == at_ && --nth_ == 0) std::raise(signal_);
    }
    int signal_;
    At at_;
    int nth_;
};

struct InterruptCase {
    const char* name;
    int signal;
    SignalAtStep::At at;
    int files;  // a few are synced one by one, more all at once
    int nth;    // which time the step is reached
};

class InterruptedRunTest : public ::testing::TestWithParam<InterruptCase>,
                           protected testing_support::GenerationSetup {
protected:
    void SetUp() override {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (int i = 0; i < GetParam().files; ++i) {
            const std::string name = "f" + std::to_string(i);
            WriteBytes(install.path() / (name + ".txt"), std::string(20000, char('a' + i)) + "%%partname%%\n");
            pairs.emplace_back(name + ".txt", name + ".out");
            WriteBytes(component() / (name + ".out"), "earlier " + name);
        }
        addTemplate(pairs);
    }

    // The files as they were before the run, or as the run made them; never cut short.
    void expectEveryFileWhole() {
        for (int i = 0; i < GetParam().files; ++i) {
            const std::string name = "f" + std::to_string(i);
            const std::string bytes = ReadBytes(component() / (name + ".out"));
            const std::string generated = std::string(20000, char('a' + i)) + "MyPart\n";
            EXPECT_TRUE(bytes == "earlier " + name || bytes == generated) << name << " holds " << bytes.size() << " bytes";
        }
        for (const auto& entry : fs::directory_iterator(component()))
            EXPECT_FALSE(host::TemporaryNameOwner(entry.path().filename().string())) << entry.path() << " was left";
    }
};

TEST_P(InterruptedRunTest, TheSignalEndsTheRunAndLeavesNoTemporaryFile) {
    // Forked, so that the child writes into this fixture's folders.
    GTEST_FLAG_SET(death_test_style, "fast");
    const InterruptCase& c = GetParam();
    EXPECT_EXIT(
        {
            host::RemoveTemporariesOnInterrupt();
            SignalAtStep interrupt(c.signal, c.at, c.nth);
            context.fileWrites = &interrupt;
            RunGenerateCommand(context);
            // Reaching here means the step never came: the case is wrong.
            std::_Exit(0);
        },
        ::testing::KilledBySignal(c.signal), "");
    expectEveryFileWhole();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, InterruptedRunTest,
    ::testing::Values(
        InterruptCase{"SIGINT at creating the first file", SIGINT, SignalAtStep::At::Create, 1, 1},
        InterruptCase{"SIGTERM while writing", SIGTERM, SignalAtStep::At::Write, 1, 1},
        InterruptCase{"SIGHUP before syncing", SIGHUP, SignalAtStep::At::Sync, 1, 1},
        InterruptCase{"SIGINT before renaming", SIGINT, SignalAtStep::At::Rename, 1, 1},
        InterruptCase{"SIGTERM at creating the third of many", SIGTERM, SignalAtStep::At::Create, 8, 3},
        InterruptCase{"SIGHUP while writing the fifth of many", SIGHUP, SignalAtStep::At::Write, 8, 5},
        InterruptCase{"SIGINT before syncing many", SIGINT, SignalAtStep::At::Sync, 8, 1},
        InterruptCase{"SIGTERM between renaming many", SIGTERM, SignalAtStep::At::Rename, 8, 4}),
    testing_support::ByRowName());

}  // namespace
