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
template <typename GetValue>
struct DispatchedLookup {
    GetValue getValue;
    std::string converted;
    template <typename Sink>
    void operator()(const marker::TextRun& marker, std::size_t, Sink& sink) {
        const char* value = getValue(marker.name);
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

// getValue asks the table for a name with the caller's environment record.
template <typename GetValue, typename Run>
auto WithLookup(SymbolTable& symbols, GetValue getValue, Run run) {
    if (LooksUpDirectly(symbols)) {
        DirectLookup lookup{symbols};
        return run(lookup);
    }
    DispatchedLookup<GetValue> lookup{getValue, {}};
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

using Step = FileExpansionOutcome::Step;

// Closes the writer, which puts the file in place, or tells why it could not.
FileExpansionOutcome Finish(host::TextWriter& writer) {
    if (std::error_code error = writer.close()) return {Step::WriteOutput, error};
    return {};
}

// Expands the reader's lines into the writer; false when a read failed, and then the
// writer's file is abandoned: half a template never replaces a whole file.
template <typename Lookup>
bool ExpandFile(host::TextReader& reader, host::TextWriter& writer, Lookup& lookup) {
    const bool read = ForEachLines(reader, [&](std::string_view lines) {
        TextAppender out(writer);
        LineSink sink{out};
        ExpandLines(lines, lookup, sink);
    });
    if (!read) writer.abandon();
    return read;
}

}  // namespace

std::int16_t FileExpansionOutcome::code() const {
    switch (step) {
        case Step::None: return GENERATE_OK;
        case Step::OpenInput:
        case Step::ReadInput: return GENERATE_INPUT_FAILED;
        case Step::CreateOutput:
        case Step::WriteOutput: break;
    }
    return GENERATE_OUTPUT_FAILED;
}

std::int16_t Generator::GenerateFileFromFile(host::Environment* env, std::string_view inputFile,
                                             std::string_view outputFile, SymbolTable& symbols) {
    return GenerateFileFromFile(env, inputFile, outputFile, symbols, host::SystemFileWrites()).code();
}

FileExpansionOutcome Generator::GenerateFileFromFile(host::Environment* env, std::string_view inputFile,
                                                     std::string_view outputFile, SymbolTable& symbols,
                                                     host::FileWriteService& writes) {
    QV_TRACE(ClassName, "GenerateFileFromFile");
    // The input is opened first so that a missing template leaves the output alone.
    host::Result<host::TextReader> reader = host::TextReader::Open(inputFile);
    if (!reader) return {Step::OpenInput, reader.error()};
    // A new file takes its template's permission bits, so a script stays executable.
    host::Result<host::TextWriter> writer = host::TextWriter::Create(outputFile, writes, reader->permissions());
    if (!writer) return {Step::CreateOutput, writer.error()};
    auto getValue = [&](std::string_view name) { return symbols.getValue(env, name); };
    if (!WithLookup(symbols, getValue, [&](auto& lookup) { return ExpandFile(*reader, *writer, lookup); }))
        return {Step::ReadInput, reader->error()};
    return Finish(*writer);
}

PreparedFile Generator::PrepareFileFromFile(host::Environment* env, std::string_view inputFile,
                                            const host::DirectoryHandle& directory, std::string_view name,
                                            SymbolTable& symbols, host::FileWriteService& writes,
                                            Placement placement) {
    QV_TRACE(ClassName, "PrepareFileFromFile");
    host::ContentHash fingerprint;
    host::Result<host::TextReader> reader = host::TextReader::Open(inputFile, &fingerprint);
    if (!reader) return {{Step::OpenInput, reader.error()}};
    host::Result<host::TextWriter> writer =
        host::TextWriter::Create(directory, name, writes, reader->permissions(), reader->size());
    if (!writer) return {{Step::CreateOutput, writer.error()}};
    auto getValue = [&](std::string_view symbol) { return symbols.getValue(env, symbol); };
    if (!WithLookup(symbols, getValue, [&](auto& lookup) { return ExpandFile(*reader, *writer, lookup); }))
        return {{Step::ReadInput, reader->error()}};
    reader->close();
    PreparedFile prepared{.templateFingerprint = fingerprint.hex(), .templatePermissions = reader->permissions()};
    if (placement == Placement::Now) {
        prepared.outcome = Finish(*writer);
        return prepared;
    }
    host::Result<host::FileReplacement> written = writer->closeForPlacing();
    if (!written) return {{Step::WriteOutput, written.error()}};
    prepared.written = std::move(*written);
    return prepared;
}

ExpandedFile Generator::ExpandFileToString(host::Environment* env, std::string_view inputFile,
                                           SymbolTable& symbols) {
    QV_TRACE(ClassName, "ExpandFileToString");
    host::ContentHash fingerprint;
    host::Result<host::TextReader> reader = host::TextReader::Open(inputFile, &fingerprint);
    if (!reader) return {{Step::OpenInput, reader.error()}};
    ExpandedFile expanded;
    expanded.contents.reserve(reader->size());
    auto getValue = [&](std::string_view name) { return symbols.getValue(env, name); };
    const bool read = WithLookup(symbols, getValue, [&](auto& lookup) {
        StringSink sink{expanded.contents};
        return ForEachLines(*reader, [&](std::string_view lines) { ExpandLines(lines, lookup, sink); });
    });
    if (!read) return {{Step::ReadInput, reader->error()}};
    expanded.templateFingerprint = fingerprint.hex();
    expanded.templatePermissions = reader->permissions();
    return expanded;
}

std::int16_t Generator::GenerateFileFromString(host::Environment* env, std::string_view input,
                                               std::string_view outputFile, SymbolTable& symbols) {
    QV_TRACE(ClassName, "GenerateFileFromString");
    std::string expanded;
    auto getValue = [&](std::string_view name) { return symbols.getValue(env, name); };
    WithLookup(symbols, getValue, [&](auto& lookup) { AppendExpansion(input, lookup, expanded); });
    host::Result<host::TextWriter> writer = host::TextWriter::Create(outputFile);
    if (!writer) return GENERATE_OUTPUT_FAILED;
    writer->write(expanded);
    return Finish(*writer).code();
}

std::int16_t Generator::GenerateStringFromFile(host::Environment* env, std::string_view inputFile,
                                               std::string& output, SymbolTable& symbols) {
    QV_TRACE(ClassName, "GenerateStringFromFile");
    output.clear();
    host::Result<host::TextReader> reader = host::TextReader::Open(inputFile);
    if (!reader) return GENERATE_INPUT_FAILED;
    auto getValue = [&](std::string_view name) { return symbols.getValue(env, name); };
    return WithLookup(symbols, getValue, [&](auto& lookup) {
        StringSink sink{output};
        if (ForEachLines(*reader, [&](std::string_view lines) { ExpandLines(lines, lookup, sink); }))
            return GENERATE_OK;
        output.clear();
        return GENERATE_INPUT_FAILED;
    });
}

std::int16_t Generator::GenerateStringFromString(host::Environment* env, std::string_view input,
                                                 std::string& output, SymbolTable& symbols) {
    QV_TRACE(ClassName, "GenerateStringFromString");
    // Built aside because input may view output itself.
    std::string expanded;
    auto getValue = [&](std::string_view name) { return symbols.getValue(env, name); };
    WithLookup(symbols, getValue, [&](auto& lookup) { AppendExpansion(input, lookup, expanded); });
    output = std::move(expanded);
    return GENERATE_OK;
}
