#include "engine/generate.h"

#include "engine/internal/symbol_lookup.h"
#include "engine/internal/marker_scan.h"
#include "engine/internal/text_appender.h"

#include <string>
#include <system_error>
#include <typeinfo>
#include <utility>

#define QV_TRACE_STEM "generate"

namespace {

constexpr const char* ClassName = "Generator";

// Expanded text into a string.
struct StringSink {
    std::string& out;
    void literal(std::string_view text) { out.append(text); }
    void value(std::string_view text) { out.append(text); }
    void expansion(const SymbolTable::Expansion& found) { out.append(found.text); }
};

// Expanded lines straight into the writer's buffer, line ends as the template has them.
// The lines and the table's expansions may be read past their ends, so they are copied in
// whole blocks.
static_assert(host::TextReader::ReadableAfterLine >= host::TextWriter::BlockCopy);
static_assert(SymbolTable::ReadableAfterExpansion >= host::TextWriter::BlockCopy);
struct LineSink {
    TextAppender& out;
    void literal(std::string_view text) { out.block(text); }
    void value(std::string_view text) { out.text(text); }
    void expansion(const SymbolTable::Expansion& found) { out.block(found.text); }
};

// Values from the table's own data: no copy, no case conversion, no call per marker.
// Used only where that gives what getValue would.
struct DirectLookup {
    const SymbolTable& symbols;
    template <typename Sink>
    void operator()(const marker::TextRun& marker, std::size_t readableAfterName, Sink& sink) const {
        if (const SymbolTable::Expansion* found = symbols.findExpansion(marker.name, marker.modifier, readableAfterName))
            sink.expansion(*found);
    }
};

// Values through getValue, which a subclass may override and which traces each call.
struct DispatchedLookup {
    host::Environment* env;
    SymbolTable& symbols;
    std::string converted;
    template <typename Sink>
    void operator()(const marker::TextRun& marker, std::size_t, Sink& sink) {
        const char* value = symbols.getValue(env, marker.name);
        if (!value) return;
        converted.clear();
        marker::AppendWithCase(converted, value, marker.modifier);
        sink.value(converted);
    }
};

bool LooksUpDirectly(const SymbolTable& symbols) {
    return typeid(symbols) == typeid(SymbolTable) && host::TraceLevel() <= 0;
}

// Expands text as marker::MarkerScanner reads it: an unclosed opener and all after it
// are literal. readableAfter: how many bytes after the text may be read.
template <typename Lookup, typename Sink>
void ExpandText(std::string_view text, std::size_t readableAfter, marker::LineEnds lineEnds, Lookup& lookup,
                Sink& sink) {
    const char* readableEnd = text.data() + text.size() + readableAfter;
    marker::ScanRuns<marker::FastBlocks>(text, readableAfter, lineEnds, [&](const marker::TextRun& run) {
        switch (run.kind) {
            case marker::TextRun::Kind::Literal:
            case marker::TextRun::Kind::Unclosed:
            // A line's end bytes are copied as they are: LF, CRLF, or none on the last line.
            case marker::TextRun::Kind::LineEnd: sink.literal(run.text); break;
            case marker::TextRun::Kind::Marker:
                lookup(run, static_cast<std::size_t>(readableEnd - (run.name.data() + run.name.size())), sink);
                break;
        }
    });
}

template <typename Lookup>
void AppendExpansion(std::string_view text, Lookup& lookup, std::string& out) {
    StringSink sink{out};
    ExpandText(text, 0, marker::LineEnds::Ordinary, lookup, sink);
}

template <typename Run>
auto WithLookup(host::Environment* env, SymbolTable& symbols, Run run) {
    if (LooksUpDirectly(symbols)) {
        DirectLookup lookup{symbols};
        return run(lookup);
    }
    DispatchedLookup lookup{env, symbols, {}};
    return run(lookup);
}

// Hands the reader's lines to expand, as many at a time as its buffer holds, a line never
// split; false when a read failed. Memory stays bounded by the longest line.
template <typename Expand>
bool ForEachLines(host::TextReader& reader, Expand expand) {
    std::string_view lines;
    for (;;) {
        host::TextReader::Result result = reader.readLines(lines);
        if (result == host::TextReader::Result::End) return true;
        if (result == host::TextReader::Result::Error) return false;
        expand(lines);
    }
}

// Expands lines as a file's: each line by itself.
template <typename Lookup, typename Sink>
void ExpandLines(std::string_view lines, Lookup& lookup, Sink& sink) {
    ExpandText(lines, host::TextReader::ReadableAfterLine, marker::LineEnds::EndRuns, lookup, sink);
}

using Step = FileExpansionFailure::Step;

std::int16_t Failed(FileExpansionFailure& failure, Step step, std::error_code reason) {
    failure = {step, reason};
    return (step == Step::OpenInput || step == Step::ReadInput) ? GENERATE_INPUT_FAILED : GENERATE_OUTPUT_FAILED;
}

// Closes the writer, which puts the file in place, or reports why it could not.
std::int16_t Finish(host::TextWriter& writer, FileExpansionFailure& failure) {
    if (!writer.close()) return Failed(failure, Step::WriteOutput, writer.error());
    failure = {};
    return GENERATE_OK;
}

template <typename Lookup>
std::int16_t ExpandFile(host::TextReader& reader, host::TextWriter& writer, Lookup& lookup,
                        FileExpansionFailure& failure) {
    const bool read = ForEachLines(reader, [&](std::string_view lines) {
        TextAppender out(writer);
        LineSink sink{out};
        ExpandLines(lines, lookup, sink);
    });
    if (!read) {
        // Half a template never replaces a whole file.
        writer.abandon();
        return Failed(failure, Step::ReadInput, reader.error());
    }
    return Finish(writer, failure);
}

}  // namespace

std::int16_t Generator::GenerateFileFromFile(host::Environment* env, std::string_view inputFile,
                                             std::string_view outputFile, SymbolTable& symbols) {
    FileExpansionFailure failure;
    return GenerateFileFromFile(env, inputFile, outputFile, symbols, failure);
}

std::int16_t Generator::GenerateFileFromFile(host::Environment* env, std::string_view inputFile,
                                             std::string_view outputFile, SymbolTable& symbols,
                                             FileExpansionFailure& failure) {
    QV_TRACE(ClassName, "GenerateFileFromFile");
    std::error_code error;
    // The input is opened first so that a missing template leaves the output alone.
    host::TextReader reader = host::TextReader::Open(inputFile, error);
    if (!reader.isOpen()) return Failed(failure, Step::OpenInput, error);
    host::TextWriter writer = host::TextWriter::Create(outputFile, error);
    if (!writer.isOpen()) return Failed(failure, Step::CreateOutput, error);
    return WithLookup(env, symbols, [&](auto& lookup) { return ExpandFile(reader, writer, lookup, failure); });
}

std::int16_t Generator::GenerateFileFromString(host::Environment* env, std::string_view input,
                                               std::string_view outputFile, SymbolTable& symbols) {
    QV_TRACE(ClassName, "GenerateFileFromString");
    std::string expanded;
    WithLookup(env, symbols, [&](auto& lookup) { AppendExpansion(input, lookup, expanded); });
    std::error_code error;
    host::TextWriter writer = host::TextWriter::Create(outputFile, error);
    if (!writer.isOpen()) return GENERATE_OUTPUT_FAILED;
    writer.write(expanded);
    FileExpansionFailure failure;
    return Finish(writer, failure);
}

std::int16_t Generator::GenerateStringFromFile(host::Environment* env, std::string_view inputFile,
                                               std::string& output, SymbolTable& symbols) {
    QV_TRACE(ClassName, "GenerateStringFromFile");
    output.clear();
    std::error_code error;
    host::TextReader reader = host::TextReader::Open(inputFile, error);
    if (!reader.isOpen()) return GENERATE_INPUT_FAILED;
    return WithLookup(env, symbols, [&](auto& lookup) {
        StringSink sink{output};
        if (ForEachLines(reader, [&](std::string_view lines) { ExpandLines(lines, lookup, sink); })) return GENERATE_OK;
        output.clear();
        return GENERATE_INPUT_FAILED;
    });
}

std::int16_t Generator::GenerateStringFromString(host::Environment* env, std::string_view input,
                                                 std::string& output, SymbolTable& symbols) {
    QV_TRACE(ClassName, "GenerateStringFromString");
    // Built aside because input may view output itself.
    std::string expanded;
    WithLookup(env, symbols, [&](auto& lookup) { AppendExpansion(input, lookup, expanded); });
    output = std::move(expanded);
    return GENERATE_OK;
}
