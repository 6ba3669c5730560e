#include "engine/generate.h"

#include "engine/marker_language.h"
#include "host/text_stream.h"

#include <string>
#include <system_error>
#include <typeinfo>
#include <utility>

#define QV_TRACE_STEM "generate"

namespace {

constexpr const char* ClassName = "Generator";
constexpr std::size_t DelimiterSize = 2;

// Expanded text into a string.
struct StringSink {
    std::string& out;
    void literal(std::string_view text) { out.append(text); }
    void value(std::string_view text, bool) { out.append(text); }
    void expansion(const SymbolTable::Expansion& found) { out.append(found.text); }
    void lineEnd() { out += '\n'; }
};

// One line's content, as TextReader views it without its LF, straight into the writer's
// buffer. The line and the table's expansions may be read past their ends, so short
// pieces of them are copied as whole blocks.
static_assert(host::TextReader::ReadableAfterLine >= host::TextWriter::BlockCopy);
static_assert(SymbolTable::ReadableAfterExpansion >= host::TextWriter::BlockCopy);
struct LineSink {
    host::TextWriter& writer;
    void literal(std::string_view text) { writer.writeUnbrokenBlock(text); }
    void value(std::string_view text, bool hasLineFeed) {
        if (hasLineFeed) {
            writer.write(text);
        } else {
            writer.writeUnbroken(text);
        }
    }
    void expansion(const SymbolTable::Expansion& found) {
        if (found.hasLineFeed) {
            writer.write(found.text);
        } else {
            writer.writeUnbrokenBlock(found.text);
        }
    }
    void lineEnd() { writer.writeLineEnd(); }
};

// Values from the table's own data: no copy, no case conversion, no call per marker.
// Used only where that gives what getValue would.
struct DirectLookup {
    const SymbolTable& symbols;
    template <typename Sink>
    void operator()(const marker::MarkerParts& parts, std::size_t readableAfter, Sink& sink) const {
        if (const SymbolTable::Expansion* found = symbols.findExpansion(parts.name, parts.modifier, readableAfter))
            sink.expansion(*found);
    }
};

// Values through getValue, which a subclass may override and which traces each call.
struct DispatchedLookup {
    host::Environment* env;
    SymbolTable& symbols;
    std::string converted;
    template <typename Sink>
    void operator()(const marker::MarkerParts& parts, std::size_t, Sink& sink) {
        const char* value = symbols.getValue(env, parts.name);
        if (!value) return;
        converted.clear();
        marker::AppendWithCase(converted, value, parts.modifier);
        sink.value(converted, converted.find('\n') != std::string::npos);
    }
};

bool LooksUpDirectly(const SymbolTable& symbols) {
    return typeid(symbols) == typeid(SymbolTable) && host::TraceLevel() <= 0;
}

// Scans as marker::MarkerScanner does: an opener is the leftmost "%%", its closer the
// next one; an unclosed opener and all after it are literal.
// readableAfter: how many bytes after the text may be read.
template <typename Lookup, typename Sink>
void ExpandText(std::string_view text, std::size_t readableAfter, Lookup& lookup, Sink& sink) {
    marker::DelimiterFinder delimiters(text, readableAfter);
    std::size_t position = 0;
    for (;;) {
        std::size_t open = delimiters.next(position);
        if (open == std::string_view::npos) break;
        const char* data = text.data();
        if (open > position) sink.literal(std::string_view(data + position, open - position));
        std::size_t contents = open + DelimiterSize;
        std::size_t close = delimiters.next(contents);
        if (close == std::string_view::npos) {
            position = open;
            break;
        }
        // What may be read after the name: the closer, the rest of the text and beyond.
        lookup(marker::ParseMarkerContents(std::string_view(data + contents, close - contents)),
               text.size() - close + readableAfter, sink);
        position = close + DelimiterSize;
    }
    if (position < text.size()) sink.literal(std::string_view(text.data() + position, text.size() - position));
}

template <typename Lookup>
void AppendExpansion(std::string_view text, Lookup& lookup, std::string& out) {
    StringSink sink{out};
    ExpandText(text, 0, lookup, sink);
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

// Expands the reader's lines one at a time into the sink; false when a read failed.
// Memory stays bounded by the longest line.
template <typename Lookup, typename Sink>
bool ExpandEachLine(host::TextReader& reader, Lookup& lookup, Sink& sink) {
    std::string_view content;
    bool ended = false;
    for (;;) {
        host::TextReader::Result result = reader.readLine(content, ended);
        if (result == host::TextReader::Result::End) return true;
        if (result == host::TextReader::Result::Error) return false;
        // A marker never spans a line end, so only the content is scanned.
        ExpandText(content, host::TextReader::ReadableAfterLine, lookup, sink);
        if (ended) sink.lineEnd();
    }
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
std::int16_t ExpandLines(host::TextReader& reader, host::TextWriter& writer, Lookup& lookup,
                         FileExpansionFailure& failure) {
    LineSink sink{writer};
    if (!ExpandEachLine(reader, lookup, sink)) {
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
    return WithLookup(env, symbols, [&](auto& lookup) { return ExpandLines(reader, writer, lookup, failure); });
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
        if (ExpandEachLine(reader, lookup, sink)) return GENERATE_OK;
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
