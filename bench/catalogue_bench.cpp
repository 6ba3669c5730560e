// Loading the template catalogue from large definition files, against reading the same
// file's lines through the stream layer in the same iterations. The counters give the
// ratio of the two (load_per_line_read), what the loaded catalogue holds on the heap and
// the process's peak RSS.
#include "catalogue/template_loader.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include <malloc.h>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* Header = "ToolName: Dravon Quorvel\nFileType: Template Definition File\nVersion: 0 6 0\n";

const testing_support::TempDir& Folder() {
    static const testing_support::TempDir folder;
    return folder;
}

// Three lines per template: its name, its description and one file pair.
std::string SlimTemplates(std::size_t count) {
    std::string text = Header;
    for (std::size_t i = 0; i < count; ++i) {
        std::string n = std::to_string(i);
        text += "Template: t" + n + "\nDescription: Template number " + n + "\nFile: t" + n +
                "\\part.cpp %%filename%%.cpp\n";
    }
    return text;
}

// Eight lines per template, as a hand-written catalogue has them.
std::string FullTemplates(std::size_t count) {
    std::string text = Header;
    for (std::size_t i = 0; i < count; ++i) {
        std::string n = std::to_string(i);
        text += "Template: part" + n + "\nDescription: Container part number " + n +
                "\nParentClass: ContainerPart\nParentFileName: cntnrprt\n"
                "Text: A part that embeds other parts, lays them out and keeps them in a draft of its own.\n"
                "File: part" + n + "\\part.cpp %%filename%%.cpp\nFile: part" + n + "\\part.idl %%filename%%.idl\n"
                "Symbol: greeting Hello from part " + n + "\n";
    }
    return text;
}

// Each file is written once, in text mode as the program would find it.
const std::string& DefinitionFile(const std::string& name, std::string (*make)(std::size_t), std::size_t count) {
    static std::map<std::string, std::string> paths;
    auto [entry, added] = paths.try_emplace(name + std::to_string(count));
    if (added) {
        entry->second = Folder() / (entry->first + ".DAT");
        host::Result<host::TextWriter> writer = host::TextWriter::Create(entry->second);
        if (!writer) throw std::runtime_error("cannot write " + entry->second);
        writer->write(make(count));
        if (writer->close()) throw std::runtime_error("cannot write " + entry->second);
    }
    return entry->second;
}

std::size_t ReadAllLines(const std::string& path) {
    host::Result<host::TextReader> reader = host::TextReader::Open(path);
    std::string line;
    std::size_t lines = 0;
    while (reader && reader->readLine(line) == host::TextReader::Result::Line) ++lines;
    return lines;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double PeakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Times fill(catalogue) against reading every line of the file, in the same iterations.
// fill answers whether the reading was clean: a problem would end the measurement's meaning.
template <typename Fill>
void AgainstLines(benchmark::State& state, const std::string& path, std::size_t templates, Fill fill) {
    double loadSeconds = 0, lineSeconds = 0, heldMiB = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        lines = ReadAllLines(path);
        auto read = Clock::now();
        auto before = mallinfo2().uordblks;
        auto catalogue = std::make_unique<Catalogue>();
        auto loadStart = Clock::now();
        const bool clean = fill(*catalogue);
        auto loaded = Clock::now();
        heldMiB = static_cast<double>(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
        if (catalogue->count() != templates || !clean) {
            state.SkipWithError("the catalogue was not filled as expected");
            break;
        }
        // Freed outside the timed parts, and the heap tidied, so every load meets a heap
        // like the program's single load at start-up does.
        catalogue.reset();
        malloc_trim(0);
        lineSeconds += Seconds(read - start);
        loadSeconds += Seconds(loaded - loadStart);
        state.SetIterationTime(Seconds(loaded - loadStart));
    }
    state.SetComplexityN(static_cast<benchmark::IterationCount>(templates));
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["load_per_line_read"] = lineSeconds > 0 ? loadSeconds / lineSeconds : 0;
    state.counters["ns_per_template"] =
        benchmark::Counter(loadSeconds * 1e9 / static_cast<double>(templates),
                           benchmark::Counter::kAvgIterations);
    state.counters["catalogue_MiB"] = heldMiB;
    state.counters["peak_rss_MiB"] = PeakRssMiB();
}

void LoadFile(benchmark::State& state, const std::string& path, std::size_t templates) {
    AgainstLines(state, path, templates,
                 [&](Catalogue& catalogue) { return LoadTemplateDefinitionFile(path, catalogue).clean(); });
}

// Catalogues of growing size: the time per template must stay flat.
void BM_LoadSlimCatalogue(benchmark::State& state) {
    auto templates = static_cast<std::size_t>(state.range(0));
    LoadFile(state, DefinitionFile("slim", SlimTemplates, templates), templates);
}
BENCHMARK(BM_LoadSlimCatalogue)
    ->Arg(8192)->Arg(16384)->Arg(32768)->Arg(65535)
    ->Complexity(benchmark::oN)->UseManualTime()->Unit(benchmark::kMillisecond);

// About 200,000 lines of fully described templates.
void BM_LoadFullCatalogue(benchmark::State& state) {
    constexpr std::size_t templates = 25000;
    LoadFile(state, DefinitionFile("full", FullTemplates, templates), templates);
}
BENCHMARK(BM_LoadFullCatalogue)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor under any load: making the empty templates alone, without reading a byte,
// against the lines of the slim file that would describe them.
void BM_MakeEmptyTemplates(benchmark::State& state) {
    constexpr std::size_t templates = 65535;
    AgainstLines(state, DefinitionFile("slim", SlimTemplates, templates), templates,
                 [](Catalogue& catalogue) {
                     for (std::size_t i = 0; i < templates; ++i) catalogue.newTemplate();
                     return true;
                 });
}
BENCHMARK(BM_MakeEmptyTemplates)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
