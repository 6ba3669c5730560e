// In a folder that every user may write to (sticky, like /tmp) another user can plant a
// link or a folder of their own where a run is about to write, and swap one for the
// other while it runs. A run must refuse them, never write through them, and say so in
// its dry run first; two runs into one component must never mix their files.
#include "cli/cli_fixture.h"
#include "support/row_name.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <latch>
#include <map>
#include <new>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE (1 << 1)
#endif

namespace cli_testing {
namespace {

using testing_support::ReadBytes;
using testing_support::WriteBytes;

constexpr uid_t OtherUser = 65534;   // nobody
constexpr gid_t OtherGroup = 65534;  // nogroup

const std::string FilesFailed = "quorvel-gen: Error: These component source files could not be generated:\n\n";
const std::string ComponentNotUsed = "\nThe component directory was not used.  No file was generated.\n";
const std::string FolderNotUsed = "\nThe directory the file goes into was not used.  The file was not generated.\n";
const std::string IsALink = "Is a symbolic link, which is not followed";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What could show a write: kind, owner, permissions, modification time, and the bytes
// of a file or the target of a link. Links are described, never followed.
std::string Describe(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "missing";
    char head[128];
    std::snprintf(head, sizeof head, "%u:%u %o %lld.%09ld", st.st_uid, st.st_gid, st.st_mode,
                  static_cast<long long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec);
    std::string text = head;
    if (S_ISLNK(st.st_mode)) text += " -> " + fs::read_symlink(path).string();
    if (S_ISREG(st.st_mode)) text += " " + ReadBytes(path);
    return text;
}

// The folder itself (".") and every entry below it, by path relative to it.
using Snapshot = std::map<std::string, std::string>;

Snapshot Take(const fs::path& folder) {
    Snapshot taken{{".", Describe(folder)}};
    if (!fs::is_directory(fs::symlink_status(folder))) return taken;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        taken[fs::relative(entry.path(), folder).string()] = Describe(entry.path());
    return taken;
}

// The temporary files of a run left anywhere below the folder.
std::vector<std::string> LeftTemporaries(const fs::path& folder) {
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".quorvel-") && name.ends_with(".tmp")) left.push_back(entry.path().string());
    }
    return left;
}

// What the other user made is theirs.
void GiveAway(const fs::path& path) {
    if (::lchown(path.c_str(), OtherUser, OtherGroup) != 0)
        throw std::runtime_error("cannot give " + path.string() + " to the other user");
}

// A shared folder as output, and outside it a folder of the other user's and one that only
// root may read, either of which a link in the shared folder may lead to.
class SharedFolderTest : public CliTest {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "only root can prepare files that belong to another user";
        // The other user reaches the shared folder through the sandbox.
        ::chmod(sandbox.path().c_str(), 0755);
        fs::create_directories(shared());
        ::chmod(shared().c_str(), 01777);

        fs::create_directories(theirs());
        WriteBytes(theirs() / "a.txt", "their own\n");
        GiveAway(theirs());
        GiveAway(theirs() / "a.txt");

        fs::create_directories(rootOnly());
        WriteBytes(rootOnly() / "secret.txt", "root's alone\n");
        ::chmod(rootOnly().c_str(), 0700);
        ::chmod((rootOnly() / "secret.txt").c_str(), 0600);

        writeTemplate("simple/part.src", "%%partname%%\n");
        writeCatalogue({"Template: t", "File: simple\\part.src a.txt", "File: simple\\part.src sub\\x.txt"});
    }

    fs::path shared() const { return sandbox.path() / "shared"; }
    fs::path outside() const { return sandbox.path() / "outside"; }
    fs::path theirs() const { return outside() / "theirs"; }
    fs::path rootOnly() const { return outside() / "rootonly"; }
    fs::path component() const { return shared() / "mypart"; }

    ProgramRun generate(bool dryRun = false) const {
        auto arguments = Concat(Concat({"generate", "--template", "0"}, PartArguments()),
                                {"--output", shared().string()});
        if (dryRun) arguments.push_back("--dry-run");
        return runWithCatalogue(arguments);
    }
};

// Where a row plants what the other user made.
struct Places {
    fs::path component;
    fs::path theirs;
    fs::path rootOnly;
    fs::path nowhere;
};

struct PlantedCase {
    const char* name;
    void (*plant)(const Places&);
    std::string dryRunWarning;           // <component> stands for the component directory
    std::string failure;                 // the real run's error output after FilesFailed
    std::vector<std::string> generated;  // below the shared folder, with the template's bytes
};

void PrintTo(const PlantedCase& row, std::ostream* out) { *out << row.name; }

class PlantedPathTest : public SharedFolderTest, public ::testing::WithParamInterface<PlantedCase> {
protected:
    std::string filled(const std::string& text) const {
        return testing_support::FillPlaceholders(text, {{"<component>", component().string()}});
    }
};

TEST_P(PlantedPathTest, IsRefusedAndPredictedAndNothingOutsideIsWritten) {
    const PlantedCase& row = GetParam();
    row.plant({component(), theirs(), rootOnly(), outside() / "nowhere"});
    const Snapshot outsideBefore = Take(outside());
    const Snapshot sharedBefore = Take(shared());

    ProgramRun dry = generate(true);
    EXPECT_FALSE(dry.timedOut);
    EXPECT_EQ(dry.exitStatus, 2) << dry.err;
    EXPECT_TRUE(Has(dry.err, "quorvel-gen: warning: " + filled(row.dryRunWarning) + "\n")) << dry.err;
    EXPECT_EQ(Take(outside()), outsideBefore) << "the dry run wrote outside";
    EXPECT_EQ(Take(shared()), sharedBefore) << "the dry run wrote in the shared folder";

    ProgramRun real = generate();
    EXPECT_FALSE(real.timedOut);
    EXPECT_EQ(real.exitStatus, 2) << real.err;
    EXPECT_EQ(real.err, FilesFailed + filled(row.failure));

    EXPECT_EQ(Take(outside()), outsideBefore) << "the run wrote outside the shared folder";
    EXPECT_EQ(ReadBytes(rootOnly() / "secret.txt"), "root's alone\n");
    Snapshot sharedAfter = Take(shared());
    Snapshot sharedExpected = sharedBefore;
    for (const std::string& file : row.generated) {
        EXPECT_EQ(ReadBytes(shared() / file), "MyPart\n") << file;
        sharedAfter.erase(file);
        // The folder it went into changed with it.
        sharedAfter.erase(fs::path(file).parent_path().string());
        sharedExpected.erase(fs::path(file).parent_path().string());
        // And the run's record of it, in the component directory root made.
        const std::string records = fs::path(file).parent_path().string() + "/.quorvel";
        EXPECT_TRUE(sharedAfter.contains(records + "/record")) << file;
        sharedAfter.erase(records);
        sharedAfter.erase(records + "/record");
    }
    EXPECT_EQ(sharedAfter, sharedExpected) << "the run changed what the other user made";
    EXPECT_EQ(LeftTemporaries(sandbox.path()), std::vector<std::string>{});
}

// Each row plants what the other user would, in the component's place or on the way
// into it. The template writes a.txt and sub\x.txt.
std::vector<PlantedCase> PlantedCases() {
    const std::string linkedComponent =
        "<component> is a symbolic link, which is not followed, so no file would be generated";
    const std::string linkedSub =
        "<component>/sub/x.txt goes into <component>/sub, a symbolic link, which is not followed; it would not be "
        "generated";
    const std::string componentIsALink = "<component>" + ComponentNotUsed + IsALink + "\n";
    const std::string subIsALink = "<component>/sub" + FolderNotUsed + IsALink + "\n";
    // Root's own component folder, open to all, so that the other user could put a link in it.
    static constexpr auto OpenComponent = [](const Places& at) {
        fs::create_directory(at.component);
        ::chmod(at.component.c_str(), 0777);
    };
    return {
        {"component a link to the other users folder",
         [](const Places& at) {
             fs::create_symlink(at.theirs, at.component);
             GiveAway(at.component);
         },
         linkedComponent, componentIsALink, {}},
        {"component a link to a root only folder",
         [](const Places& at) {
             fs::create_symlink(at.rootOnly, at.component);
             GiveAway(at.component);
         },
         linkedComponent, componentIsALink, {}},
        {"component a dangling link",
         [](const Places& at) {
             fs::create_symlink(at.nowhere, at.component);
             GiveAway(at.component);
         },
         linkedComponent, componentIsALink, {}},
        {"component a folder of the other user",
         [](const Places& at) {
             fs::create_directory(at.component);
             WriteBytes(at.component / "a.txt", "planted\n");
             GiveAway(at.component);
             GiveAway(at.component / "a.txt");
         },
         "<component> belongs to another user and stands in a shared folder (writable by all, sticky), so no file "
         "would be generated",
         "<component>" + ComponentNotUsed + "Belongs to another user in a shared folder\n", {}},
        {"subfolder a link to the other users folder",
         [](const Places& at) {
             OpenComponent(at);
             fs::create_symlink(at.theirs, at.component / "sub");
             GiveAway(at.component / "sub");
         },
         linkedSub, subIsALink, {"mypart/a.txt"}},
        {"subfolder a link to a root only folder",
         [](const Places& at) {
             OpenComponent(at);
             fs::create_symlink(at.rootOnly, at.component / "sub");
             GiveAway(at.component / "sub");
         },
         linkedSub, subIsALink, {"mypart/a.txt"}},
        {"subfolder a dangling link",
         [](const Places& at) {
             OpenComponent(at);
             fs::create_symlink(at.nowhere, at.component / "sub");
             GiveAway(at.component / "sub");
         },
         linkedSub, subIsALink, {"mypart/a.txt"}},
    };
}

INSTANTIATE_TEST_SUITE_P(SharedFolder, PlantedPathTest, ::testing::ValuesIn(PlantedCases()),
                         testing_support::ByRowName());

// --- A swap while runs go ------------------------------------------------------------

constexpr long MostSwaps = 5'000'000;
constexpr auto LongestSwapping = std::chrono::seconds(5);

// The other user's process, exchanging two names in the shared folder in a tight loop
// until it is stopped or reaches either bound.
class OtherUsersSwapper {
public:
    OtherUsersSwapper(const fs::path& one, const fs::path& other) {
        void* mapped = ::mmap(nullptr, sizeof(State), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::runtime_error("cannot share memory with the other user's process");
        state_ = new (mapped) State;
        const std::string first = one.string(), second = other.string();
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("cannot start the other user's process");
        if (pid_ == 0) Swap(*state_, first.c_str(), second.c_str());
    }
    ~OtherUsersSwapper() {
        stop();
        ::munmap(state_, sizeof(State));
    }
    OtherUsersSwapper(const OtherUsersSwapper&) = delete;
    OtherUsersSwapper& operator=(const OtherUsersSwapper&) = delete;

    long swaps() const { return state_->swaps.load(); }
    bool failed() const { return state_->failure.load() != 0; }

    // Whether it is still swapping: it stopped at neither bound nor on a failure.
    bool running() {
        if (pid_ > 0 && ::waitpid(pid_, &status_, WNOHANG) == pid_) pid_ = -1;
        return pid_ > 0;
    }

    // Ends it; why it failed, or nothing when it did not.
    std::string stop() {
        state_->stop = true;
        if (pid_ > 0 && ::waitpid(pid_, &status_, 0) == pid_) pid_ = -1;
        if (WIFEXITED(status_) && WEXITSTATUS(status_) == 0) return {};
        return "the other user's process ended with status " + std::to_string(status_) + ": " +
               std::generic_category().message(state_->failure.load());
    }

private:
    struct State {
        std::atomic<bool> stop{false};
        std::atomic<long> swaps{0};
        std::atomic<int> failure{0};  // errno of becoming the other user or of a swap
    };

    // In the forked process: system calls only.
    [[noreturn]] static void Swap(State& state, const char* one, const char* other) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(OtherGroup) != 0 || ::setuid(OtherUser) != 0) {
            state.failure = errno;
            ::_exit(3);
        }
        timespec start {}, now {};
        ::clock_gettime(CLOCK_MONOTONIC, &start);
        for (long i = 0; i < MostSwaps && !state.stop.load(); ++i) {
            if (::syscall(SYS_renameat2, AT_FDCWD, one, AT_FDCWD, other, RENAME_EXCHANGE) != 0) {
                state.failure = errno;
                ::_exit(4);
            }
            state.swaps.fetch_add(1);
            ::clock_gettime(CLOCK_MONOTONIC, &now);
            if (now.tv_sec - start.tv_sec >= LongestSwapping.count()) break;
        }
        ::_exit(0);
    }

    State* state_ = nullptr;
    pid_t pid_ = -1;
    int status_ = 0;
};

// The folder is the other user's, so a run that opens it refuses it; one that followed the
// link instead would find root's own folder and write into it.
TEST_F(SharedFolderTest, AFolderSwappedWithALinkWhileRunsGoIsNeverWrittenThrough) {
    const fs::path real = component();
    const fs::path link = shared() / "decoy";
    fs::create_directory(real);
    GiveAway(real);
    fs::create_symlink(rootOnly(), link);
    GiveAway(link);
    const Snapshot outsideBefore = Take(outside());

    OtherUsersSwapper swapper(real, link);
    // The race has begun before the first run.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (swapper.swaps() == 0 && !swapper.failed() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const long swapsBefore = swapper.swaps();
    int refused = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        ProgramRun run = generate();
        EXPECT_FALSE(run.timedOut) << attempt;
        EXPECT_TRUE(run.exitStatus == 0 || run.exitStatus == 2) << attempt << "\n" << run.err;
        if (run.exitStatus == 2) ++refused;
    }
    const long swapsDuringRuns = swapper.swaps() - swapsBefore;
    const bool swappingThroughout = swapper.running();
    const std::string swapFailure = swapper.stop();
    ASSERT_EQ(swapFailure, "");
    EXPECT_GT(swapsBefore, 0) << "no swap before the first run";
    EXPECT_GT(swapsDuringRuns, 0) << "no swap while the runs went";
    EXPECT_TRUE(swappingThroughout) << "the swapping ended before the runs did";
    RecordProperty("swaps", std::to_string(swapper.swaps()));
    RecordProperty("refused runs", std::to_string(refused));

    EXPECT_EQ(Take(outside()), outsideBefore) << "a run wrote outside the shared folder";
    EXPECT_EQ(Listing(rootOnly()), std::vector<std::string>{"secret.txt"});
    EXPECT_EQ(ReadBytes(rootOnly() / "secret.txt"), "root's alone\n");
    // Wherever it stands now, the other user's folder is as they made it: empty.
    const fs::path folder = fs::is_symlink(real) ? link : real;
    ASSERT_TRUE(fs::is_directory(fs::symlink_status(folder)));
    EXPECT_EQ(Listing(folder), std::vector<std::string>{});
    EXPECT_EQ(LeftTemporaries(sandbox.path()), std::vector<std::string>{});
}

// --- Two runs at once ----------------------------------------------------------------

struct ConcurrentCase {
    const char* name;
    int files;
};

void PrintTo(const ConcurrentCase& row, std::ostream* out) { *out << row.name; }

// Each run writes every file of the template with its own part name in it.
class ConcurrentRunsTest : public CliTest, public ::testing::WithParamInterface<ConcurrentCase> {
protected:
    ConcurrentRunsTest() {
        // Large enough that writing a file takes a moment, so that two runs overlap.
        writeTemplate("simple/part.src", "%%partname%%\n" + std::string(256 * 1024, '.') + "\n%%partname%%\n");
        std::string body = std::string(Header) + "Template: t\r\n";
        for (int i = 0; i < GetParam().files; ++i) body += "File: simple\\part.src f" + std::to_string(i) + ".txt\r\n";
        WriteBytes(catalogue(), body);
    }

    std::vector<std::string> arguments(const std::string& partName) const {
        return {"--catalogue", catalogue().string(), "generate", "--template", "0", "--set", "partname=" + partName,
                "--set", "filename=mypart", "--set", "category=Utility", "--set", "kind=Drawing", "--set",
                "displayname=My Part", "--output", output().string()};
    }

    // Which run wrote the file, by its whole contents.
    std::string OriginOf(const fs::path& file) const {
        const std::string bytes = ReadBytes(file);
        for (const std::string& name : names)
            if (bytes == name + "\n" + std::string(256 * 1024, '.') + "\n" + name + "\n") return name;
        return "neither run (" + std::to_string(bytes.size()) + " bytes starting " + bytes.substr(0, 6) + ")";
    }

    const std::array<std::string, 2> names{"Alpha", "Bravo"};

    fs::path component() const { return output() / "mypart"; }
};

TEST_P(ConcurrentRunsTest, TwoRunsIntoOneComponentNeverMixTheirFiles) {
    std::vector<std::string> expectedListing;
    for (int i = 0; i < GetParam().files; ++i) expectedListing.push_back("f" + std::to_string(i) + ".txt");
    std::sort(expectedListing.begin(), expectedListing.end());
    const std::string busy =
        FilesFailed + component().string() + ComponentNotUsed + "Another run is generating into it\n";

    for (int round = 0; round < 5; ++round) {
        fs::remove_all(component());
        std::array<ProgramRun, 2> runs;
        std::latch ready(2);
        auto start = [&](std::size_t which) {
            return std::thread([&, which] {
                ready.arrive_and_wait();
                try {
                    runs[which] = RunProgram(StagedProgram, arguments(names[which]), environment(),
                                             sandbox.path() / ("run-" + names[which]));
                } catch (const std::exception& failure) {
                    runs[which].err = failure.what();
                }
            });
        };
        std::thread first = start(0), second = start(1);
        first.join();
        second.join();

        std::vector<std::string> finished;
        for (std::size_t which = 0; which < 2; ++which) {
            const ProgramRun& run = runs[which];
            EXPECT_FALSE(run.timedOut) << names[which];
            if (run.exitStatus == 0) {
                finished.push_back(names[which]);
                continue;
            }
            EXPECT_EQ(run.exitStatus, 2) << names[which] << " in round " << round;
            EXPECT_EQ(run.err, busy) << names[which] << " in round " << round;
        }
        ASSERT_FALSE(finished.empty()) << "round " << round;
        ASSERT_EQ(Listing(component()), expectedListing) << "round " << round;
        // Every file whole and from the same run: the only one that finished, or either when both did.
        const std::string origin = OriginOf(component() / expectedListing.front());
        if (finished.size() == 1)
            EXPECT_EQ(origin, finished.front()) << "round " << round;
        else
            EXPECT_TRUE(origin == names[0] || origin == names[1]) << origin << " in round " << round;
        for (const std::string& file : expectedListing)
            EXPECT_EQ(OriginOf(component() / file), origin) << file << " in round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(SharedComponent, ConcurrentRunsTest,
                         ::testing::Values(ConcurrentCase{"a few files each placed when written", 3},
                                           ConcurrentCase{"many files placed after one sync", 8}),
                         testing_support::ByRowName());

}  // namespace
}  // namespace cli_testing
