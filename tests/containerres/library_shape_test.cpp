// Wemblet is data only: nothing of its own in the dynamic symbol table and no segment
// that could run. A library with code is checked alongside, so a check that cannot see
// code shows up as a failure.
#include <elf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

const std::string WembletPath = std::string(QUORVEL_STAGE_DIR) + "/libwemblet.so";
const std::string LibraryWithCode = std::string(QUORVEL_TEST_MODULE_DIR) + "/libnonote.so";

struct CommandResult {
    int exitStatus = -1;
    std::string output;
};

CommandResult Run(const std::string& command) {
    CommandResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[256];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
    int status = ::pclose(pipe);
    if (status != -1 && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    return result;
}

// Symbols the library defines in its dynamic symbol table, one per line.
CommandResult DefinedDynamicSymbols(const std::string& library) {
    // nm tells "no symbols" on standard error; only standard output lists symbols.
    return Run("nm -D --defined-only '" + library + "' 2>/dev/null");
}

struct SegmentSummary {
    bool readable = false;
    int loadSegments = 0;
    int executableSegments = 0;
    int noteSegments = 0;
};

SegmentSummary ReadSegments(const std::string& library) {
    std::ifstream in(library, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SegmentSummary summary;
    Elf64_Ehdr header;
    if (bytes.size() < sizeof header) return summary;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return summary;
    if (header.e_phentsize != sizeof(Elf64_Phdr)) return summary;
    if (header.e_phoff + std::uint64_t(header.e_phnum) * sizeof(Elf64_Phdr) > bytes.size()) return summary;
    summary.readable = true;
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof segment, sizeof segment);
        if (segment.p_type == PT_LOAD) {
            ++summary.loadSegments;
            if (segment.p_flags & PF_X) ++summary.executableSegments;
        }
        if (segment.p_type == PT_NOTE) ++summary.noteSegments;
    }
    return summary;
}

TEST(WembletLibraryShape, ExportsNoSymbolOfItsOwn) {
    auto symbols = DefinedDynamicSymbols(WembletPath);
    EXPECT_EQ(symbols.exitStatus, 0);
    EXPECT_EQ(symbols.output, "");

    auto withCode = DefinedDynamicSymbols(LibraryWithCode);
    EXPECT_EQ(withCode.exitStatus, 0);
    EXPECT_NE(withCode.output.find("quorvel_test_answer"), std::string::npos) << withCode.output;
}

TEST(WembletLibraryShape, HasNoExecutableSegment) {
    auto wemblet = ReadSegments(WembletPath);
    ASSERT_TRUE(wemblet.readable) << WembletPath;
    EXPECT_GT(wemblet.loadSegments, 0);
    EXPECT_GT(wemblet.noteSegments, 0);
    EXPECT_EQ(wemblet.executableSegments, 0);

    auto withCode = ReadSegments(LibraryWithCode);
    ASSERT_TRUE(withCode.readable) << LibraryWithCode;
    EXPECT_GT(withCode.executableSegments, 0);
}

}  // namespace
