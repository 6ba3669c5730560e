// The marker expander (Generator); the stem "generate" is the one its trace lines carry.
// It expands template text by the marker language: every marker is replaced by its
// symbol's value from a SymbolTable (case-converted when it asks for it), or by nothing
// when the table does not hold the name.
#pragma once

#include "engine/symtable.h"
#include "host/files/directory_handle.h"
#include "host/files/file_replacement.h"
#include "host/files/file_write.h"
#include "host/object_model.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

inline constexpr std::int16_t GENERATE_OK = 0;
inline constexpr std::int16_t GENERATE_OUTPUT_FAILED = 1;
inline constexpr std::int16_t GENERATE_INPUT_FAILED = 2;

// What one file's expansion came to: the step that failed, if any, and the system's reason.
struct FileExpansionOutcome {
    enum class Step { None, OpenInput, ReadInput, CreateOutput, WriteOutput };
    Step step = Step::None;
    std::error_code reason = {};

    bool generated() const { return step == Step::None; }
    // The expander's result code for it: GENERATE_INPUT_FAILED when the template is at
    // fault, GENERATE_OUTPUT_FAILED when the output is.
    std::int16_t code() const;
};

// A file expanded into its directory and, unless placed at once, not yet in its target's
// place: placed after one sync covers every file of a run (host::SyncFileSystem,
// FileReplacement::place).
struct PreparedFile {
    FileExpansionOutcome outcome = {};
    // The template file's fingerprint, taken as it was read; empty when it was not read whole.
    std::string templateFingerprint = {};
    unsigned templatePermissions = 0;
    host::FileReplacement written = {};  // to be placed when the outcome is generated() and it was not placed
};

// A template file expanded in memory, as a file of it would be written.
struct ExpandedFile {
    FileExpansionOutcome outcome = {};  // OpenInput or ReadInput when it failed
    std::string contents = {};
    std::string templateFingerprint = {};
    unsigned templatePermissions = 0;
};

// Holds no state: one instance serves any number of calls. File names are host paths.
// Files are expanded line by line, so a marker never spans a line end, and each line end
// is written as the template has it; strings are expanded whole, line ends being ordinary
// bytes.
// Every byte outside markers passes unchanged, and values are not scanned again.
class Generator : public host::ModelObject {
public:
    // GENERATE_INPUT_FAILED when the input cannot be opened (the output is then not
    // touched) or a read fails; GENERATE_OUTPUT_FAILED when the output cannot be created
    // or a write to it fails.
    // The output replaces an earlier file only when it is whole; after any failure the
    // earlier file is as it was.
    virtual std::int16_t GenerateFileFromFile(host::Environment* env, std::string_view inputFile,
                                              std::string_view outputFile, SymbolTable& symbols);

    // The same, writing through writes, and telling which step failed and why.
    FileExpansionOutcome GenerateFileFromFile(host::Environment* env, std::string_view inputFile,
                                              std::string_view outputFile, SymbolTable& symbols,
                                              host::FileWriteService& writes);

    // The same into the entry name of an open directory, the file synced and placed at
    // once, or left to be placed after one sync of many; the directory must stay open
    // until then.
    enum class Placement { Now, AfterSync };
    PreparedFile PrepareFileFromFile(host::Environment* env, std::string_view inputFile,
                                     const host::DirectoryHandle& directory, std::string_view name,
                                     SymbolTable& symbols, host::FileWriteService& writes, Placement placement);

    // The same bytes PrepareFileFromFile writes, kept in memory with what it records.
    ExpandedFile ExpandFileToString(host::Environment* env, std::string_view inputFile, SymbolTable& symbols);
    // GENERATE_OUTPUT_FAILED when the output cannot be created or written.
    virtual std::int16_t GenerateFileFromString(host::Environment* env, std::string_view input,
                                                std::string_view outputFile, SymbolTable& symbols);

    // GENERATE_INPUT_FAILED when the input cannot be opened or read; output is then empty.
    virtual std::int16_t GenerateStringFromFile(host::Environment* env, std::string_view inputFile,
                                                std::string& output, SymbolTable& symbols);

    // Always GENERATE_OK. input may view output's own bytes.
    virtual std::int16_t GenerateStringFromString(host::Environment* env, std::string_view input,
                                                  std::string& output, SymbolTable& symbols);
};
