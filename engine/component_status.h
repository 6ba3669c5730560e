// Where a component stands against its record: for every recorded file, whether the
// user changed or deleted it since it was generated and whether it still holds conflict
// markers. The base of each file is rebuilt from the template store with the recorded
// answers; shared by status, update and a Generate over an existing component.
#pragma once

#include "engine/component_record.h"
#include "engine/symtable.h"
#include "host/files/directory_handle.h"
#include "host/object_model.h"
#include "host/result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What the recorded files were generated with: each one's template file from the store,
// expanded again with the recorded answers (their table built once for all the files).
class RecordedBases {
public:
    RecordedBases(host::Environment* env, const ComponentRecord& record, std::string templateStore);
    // std::errc::no_such_file_or_directory when the store no longer holds the template file.
    host::Result<std::string> of(const ComponentRecord::GeneratedFile& file);

private:
    host::Environment* env_;
    SymbolTable answers_;
    std::string templateStore_;
};

// The same for one file.
host::Result<std::string> RecordedBase(host::Environment* env, const ComponentRecord& record,
                                       const ComponentRecord::GeneratedFile& file, const std::string& templateStore);

struct RecordedFileStatus {
    enum class State {
        InStep,   // as generated
        Edited,   // changed since
        Deleted,  // gone since
        NoBase,   // the store lost its template: whether it changed cannot be told
    };
    std::string name;
    State state = State::InStep;
    // The file exists and holds a conflict a merge left there (HoldsConflictMarkers).
    bool conflictMarkers = false;
};

// The state of each recorded file in the component directory (a host path). A file that
// cannot be read as a regular file (a link put in its place, a folder) counts as edited.
struct ComponentStatus {
    std::vector<RecordedFileStatus> files;
    bool inStep() const;
};

// A generated file larger than this is not read whole to be compared, merged or kept.
inline constexpr std::size_t LargestGeneratedFile = std::size_t{1} << 30;

// The record in the component directory, or why there is none to read.
host::Result<ComponentRecord> ReadComponentRecord(std::string_view componentDirectory);
// The same from the open record folder.
host::Result<ComponentRecord> ReadRecordIn(const host::DirectoryHandle& records);

// One recorded file's state, its bytes read from its folder without following a link.
RecordedFileStatus StatusOfFile(std::string_view componentDirectory, const ComponentRecord::GeneratedFile& file,
                                RecordedBases& bases);

ComponentStatus StatusOf(host::Environment* env, std::string_view componentDirectory, const ComponentRecord& record,
                         const std::string& templateStore);

// Whether the bytes hold a conflict a merge wrote: a "<<<<<<< " line and, after it, a
// ">>>>>>> " line.
bool HoldsConflictMarkers(std::string_view bytes);

// The report's word for a state ("in step", "edited", "deleted", "no base").
std::string_view StateWord(RecordedFileStatus::State state);
