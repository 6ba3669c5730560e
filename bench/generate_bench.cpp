// Template expansion against a plain text copy through the same stream layer, and the
// expansion of a short file name.
#include "engine/generate.h"
#include "host/files/text_stream.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include <time.h>

namespace {

// The writing loop stops only once size reaches this, so the file ends less than one line above 64
// MiB.
constexpr std::uint64_t TemplateBytes = 64ull * 1024 * 1024;

// Every name here is also added by FillSymbols, so each marker in the generated template refers to
// a defined symbol; the six symbols from compiler to outputpath are never used by the template.
const char* const SymbolNames[] = {"toolname", "toolversion", "parentname", "parentfilename",
                                   "partname", "filename",    "category",   "kind",
                                   "displayname", "author",   "company",    "years"};

// Adds eighteen symbols, passing a local environment record; filename is mydrawpt, which
// BM_GenerateStringFromString checks its result against.
void FillSymbols(SymbolTable& table) {
    host::Environment env;
    table.addSymbol(&env, "toolname", "Quorvel");
    table.addSymbol(&env, "toolversion", "Beta 1");
    table.addSymbol(&env, "parentname", "ContainerPart");
    table.addSymbol(&env, "parentfilename", "cntnrprt");
    table.addSymbol(&env, "partname", "MyDrawingPart");
    table.addSymbol(&env, "filename", "mydrawpt");
    table.addSymbol(&env, "category", "Drawing");
    table.addSymbol(&env, "kind", "MyCompany:Kind:Drawing");
    table.addSymbol(&env, "displayname", "My Drawing Part");
    table.addSymbol(&env, "author", "A. N. Author");
    table.addSymbol(&env, "company", "My Company Ltd.");
    table.addSymbol(&env, "years", "1995, 1996");
    table.addSymbol(&env, "compiler", "cc");
    table.addSymbol(&env, "runtimelib", "cppom30");
    table.addSymbol(&env, "runtimepath", "c:\\opendoc");
    table.addSymbol(&env, "toolkitpath", "c:\\toolkit");
    table.addSymbol(&env, "publicpath", "c:\\public");
    table.addSymbol(&env, "outputpath", "c:\\odparts");
}

// A CRLF template of at least TemplateBytes with about one marker per 60 bytes, plain,
// upper and lower over the symbols above, made once per run in a temporary folder.
class BenchTemplate {
public:
    // Runs after every member is initialised, so input already names a path in dir and size and
    // markers start at zero. The fixed seed gives the same file on every run, and binary mode
    // keeps each "\r\n" exactly as written.
    BenchTemplate() {
        std::mt19937 random(12345);
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        std::string line;
        const std::string filler =
            "    int value = compute(left, right) + offset; // some words about the part and its kind ";
        while (size < TemplateBytes) {
            line.clear();
            // One to three segments per line, each a filler slice followed by one marker.
            int segments = 1 + static_cast<int>(random() % 3);
            for (int i = 0; i < segments; ++i) {
                std::size_t start = random() % 20;
                // A slice starts 0 to 19 characters in and takes 28 to 57, so it stays inside the
                // 89-character filler; e.g. start 19 with length 57 ends at 76.
                line.append(filler, start, 28 + random() % 30);
                const char* name = SymbolNames[random() % std::size(SymbolNames)];
                ++markers;
                // The three cases give the plain, upper and lower marker forms with equal odds,
                // e.g. %%upper(kind)%%.
                switch (random() % 3) {
                case 0: line += std::string("%%") + name + "%%"; break;
                case 1: line += std::string("%%upper(") + name + ")%%"; break;
                default: line += std::string("%%lower(") + name + ")%%"; break;
                }
            }
            line += "\r\n";
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
            // Counts what was written, CRLF included, which is the byte count the throughput
            // counters later divide by.
            size += line.size();
        }
    }

    // Declared before the three paths, which are built from it during member initialisation;
    // moving it below them would use dir before it exists.
    testing_support::TempDir dir;
    const std::string input = dir / "template.tpl";
    const std::string expanded = dir / "expanded.txt";
    const std::string copied = dir / "copied.txt";
    std::uint64_t size = 0;
    std::uint64_t markers = 0;
};

// The function-local static writes the file only on the first call, once for the whole run, and
// keeps it with its folder object until the program exits.
const BenchTemplate& Template() {
    static const BenchTemplate instance;
    return instance;
}

// The same reading and writing as expansion, with nothing replaced.
bool CopyTextFile(const std::string& input, const std::string& output) {
    host::Result<host::TextReader> reader = host::TextReader::Open(input);
    host::Result<host::TextWriter> writer = host::TextWriter::Create(output);
    // Either stream failing to open ends the copy as a failure before any line is read.
    if (!reader || !writer) return false;
    std::string_view content;
    bool ended = false;
    host::TextReader::Result result;
    // Each line goes to writeLine together with the ended flag the reader reported for it.
    while ((result = reader->readLine(content, ended)) == host::TextReader::Result::Line)
        writer->writeLine(content, ended);
    // Success needs both a close that reports no error and a loop that stopped at End rather than
    // at Error.
    return !writer->close() && result == host::TextReader::Result::End;
}

// Seconds of processor time this thread has used; unlike wall time it is not inflated
// by other work on a busy machine.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Joins whole seconds and nanoseconds into one double, e.g. 2 s and 500000000 ns give 2.5.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_GenerateFileFromFileVersusCopy(benchmark::State& state) {
    const BenchTemplate& bench = Template();
    host::Environment env;
    SymbolTable table;
    FillSymbols(table);
    Generator generator;
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> copyTime{};
    std::chrono::duration<double> expandTime{};
    double copyCpu = 0;
    double expandCpu = 0;
    bool copyFirst = true;
    for (auto _ : state) {
        // Alternate the order, so that neither side pays for the other's pending write-back.
        for (int step = 0; step < 2; ++step) {
            // Step 0 runs the copy when copyFirst is true; with copyFirst false, (0 == 0) == false
            // makes step 0 the expansion, so six iterations give three rounds of each order.
            bool copy = (step == 0) == copyFirst;
            Clock::time_point start = Clock::now();
            double startCpu = ThreadCpuSeconds();
            bool ok = copy ? CopyTextFile(bench.input, bench.copied)
                           : generator.GenerateFileFromFile(&env, bench.input, bench.expanded, table) == GENERATE_OK;
            // A failed side skips the benchmark and returns before any counter is set.
            if (!ok) {
                state.SkipWithError(copy ? "the copy failed" : "the expansion failed");
                return;
            }
            (copy ? copyTime : expandTime) += Clock::now() - start;
            (copy ? copyCpu : expandCpu) += ThreadCpuSeconds() - startCpu;
        }
        copyFirst = !copyFirst;
    }
    // Each iteration passes the whole template once through each side, so both rates share this
    // numerator, about 384 MiB over six iterations.
    double bytes = static_cast<double>(bench.size) * static_cast<double>(state.iterations());
    double copyRate = bytes / copyTime.count();
    double expandRate = bytes / expandTime.count();
    state.counters["copy_bytes_per_second"] = copyRate;
    state.counters["expand_bytes_per_second"] = expandRate;
    // expandRate / copyRate equals copyTime / expandTime, so a value below 1 means expansion is
    // slower than the plain copy.
    state.counters["expand_to_copy_ratio"] = expandRate / copyRate;
    // copyCpu / expandCpu keeps the same orientation as the wall-time ratio above, measured in
    // thread processor time.
    state.counters["expand_to_copy_cpu_ratio"] = copyCpu / expandCpu;
    state.counters["template_bytes"] = static_cast<double>(bench.size);
    state.counters["bytes_per_marker"] = static_cast<double>(bench.size) / static_cast<double>(bench.markers);
}
// Six fixed iterations keep the large passes few; the reported real time covers both sides of an
// iteration, and the counters separate them.
BENCHMARK(BM_GenerateFileFromFileVersusCopy)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

void BM_GenerateStringFromString(benchmark::State& state) {
    host::Environment env;
    SymbolTable table;
    FillSymbols(table);
    Generator generator;
    std::string output;
    for (auto _ : state) {
        generator.GenerateStringFromString(&env, "%%filename%%.idl", output, table);
        // Keeps the expansion's result observable so the loop cannot be optimised away.
        benchmark::DoNotOptimize(output.data());
    }
    // Only the last iteration's output is checked: filename's value mydrawpt with the .idl suffix
    // kept.
    if (output != "mydrawpt.idl") state.SkipWithError("wrong expansion");
}
BENCHMARK(BM_GenerateStringFromString);

}  // namespace
