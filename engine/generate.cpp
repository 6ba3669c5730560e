#include "engine/generate.h"

#include "engine/marker_language.h"
#include "host/text_stream.h"

#include <system_error>
#include <utility>

#define QV_TRACE_STEM "generate"

namespace {

constexpr const char* ClassName = "Generator";

// Appends what one run of scanned text expands to.
void AppendRun(host::Environment* env, const marker::TextRun& run, SymbolTable& symbols, std::string& out) {
    if (run.kind != marker::TextRun::Kind::Marker) {
        // An unclosed opener is not a marker: it and the rest go out as written.
        out.append(run.text);
        return;
    }
    if (const char* value = symbols.getValue(env, run.name)) marker::AppendWithCase(out, value, run.modifier);
}

void AppendExpansion(host::Environment* env, std::string_view text, SymbolTable& symbols, std::string& out) {
    marker::MarkerScanner scanner(text);
    marker::TextRun run;
    while (scanner.next(run)) AppendRun(env, run, symbols, out);
}

// Expands the reader's lines one at a time into the writer. Memory stays bounded by the
// longest line.
std::int16_t ExpandLines(host::Environment* env, host::TextReader& reader, host::TextWriter& writer,
                         SymbolTable& symbols) {
    std::string line;
    std::string expanded;
    for (;;) {
        host::TextReader::Result result = reader.readLine(line);
        if (result == host::TextReader::Result::End) break;
        if (result == host::TextReader::Result::Error) {
            writer.close();
            return GENERATE_INPUT_FAILED;
        }
        marker::MarkerScanner scanner(line);
        marker::TextRun run;
        if (!scanner.next(run)) continue;
        // Most template lines hold no marker at all and go out without a copy.
        if (run.kind == marker::TextRun::Kind::Literal && run.text.size() == line.size()) {
            writer.write(line);
            continue;
        }
        expanded.clear();
        do {
            AppendRun(env, run, symbols, expanded);
        } while (scanner.next(run));
        writer.write(expanded);
    }
    return writer.close() ? GENERATE_OK : GENERATE_OUTPUT_FAILED;
}

}  // namespace

std::int16_t Generator::GenerateFileFromFile(host::Environment* env, std::string_view inputFile,
                                             std::string_view outputFile, SymbolTable& symbols) {
    QV_TRACE(ClassName, "GenerateFileFromFile");
    std::error_code error;
    // The input is opened first so that a missing template leaves the output alone.
    host::TextReader reader = host::TextReader::Open(inputFile, error);
    if (!reader.isOpen()) return GENERATE_INPUT_FAILED;
    host::TextWriter writer = host::TextWriter::Create(outputFile, error);
    if (!writer.isOpen()) return GENERATE_OUTPUT_FAILED;
    return ExpandLines(env, reader, writer, symbols);
}

std::int16_t Generator::GenerateFileFromString(host::Environment* env, std::string_view input,
                                               std::string_view outputFile, SymbolTable& symbols) {
    QV_TRACE(ClassName, "GenerateFileFromString");
    std::string expanded;
    AppendExpansion(env, input, symbols, expanded);
    std::error_code error;
    host::TextWriter writer = host::TextWriter::Create(outputFile, error);
    if (!writer.isOpen()) return GENERATE_OUTPUT_FAILED;
    writer.write(expanded);
    return writer.close() ? GENERATE_OK : GENERATE_OUTPUT_FAILED;
}

std::int16_t Generator::GenerateStringFromFile(host::Environment* env, std::string_view inputFile,
                                               std::string& output, SymbolTable& symbols) {
    QV_TRACE(ClassName, "GenerateStringFromFile");
    output.clear();
    std::error_code error;
    host::TextReader reader = host::TextReader::Open(inputFile, error);
    if (!reader.isOpen()) return GENERATE_INPUT_FAILED;
    std::string line;
    for (;;) {
        host::TextReader::Result result = reader.readLine(line);
        if (result == host::TextReader::Result::End) break;
        if (result == host::TextReader::Result::Error) {
            output.clear();
            return GENERATE_INPUT_FAILED;
        }
        AppendExpansion(env, line, symbols, output);
    }
    return GENERATE_OK;
}

std::int16_t Generator::GenerateStringFromString(host::Environment* env, std::string_view input,
                                                 std::string& output, SymbolTable& symbols) {
    QV_TRACE(ClassName, "GenerateStringFromString");
    // Built aside because input may view output itself.
    std::string expanded;
    AppendExpansion(env, input, symbols, expanded);
    output = std::move(expanded);
    return GENERATE_OK;
}
