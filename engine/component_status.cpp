/*
 * Rebuilds what each recorded file was generated as and compares it with the file on disk.
 * RecordedBases turns the record's answers into one symbol table and expands a file's stored
 * template with it. StatusOf builds that table once and hands it to StatusOfFile for every entry,
 * in record order. ReadComponentRecord and ReadRecordIn open and parse the record, and a parse
 * error becomes an invalid-argument error that names the line.
 */
#include "engine/component_status.h"

#include "engine/generate.h"
#include "engine/generation_plan.h"
#include "engine/symtable.h"
#include "host/files/directory_handle.h"
#include "host/files/file_system.h"

#include <variant>

RecordedBases::RecordedBases(host::Environment* env, const ComponentRecord& record, std::string templateStore)
    : env_(env), templateStore_(std::move(templateStore)) {
    // The table is built once here, so every later call of of() expands with the same answers and
    // none rebuilds it.
    for (const auto& [name, value] : record.answers) answers_.addSymbol(env, name, value);
}

host::Result<std::string> RecordedBases::of(const ComponentRecord::GeneratedFile& file) {
    // The store names each template file by its fingerprint, so the entry's base is the file name.
    // A missing store file gives no_such_file_or_directory; a failed expansion gives io_error.
    const std::string stored = templateStore_ + "/" + file.base;
    if (!host::QueryPathInfo(stored)) return std::make_error_code(std::errc::no_such_file_or_directory);
    std::string base;
    if (Generator().GenerateStringFromFile(env_, stored, base, answers_) != GENERATE_OK)
        return std::make_error_code(std::errc::io_error);
    return base;
}

host::Result<std::string> RecordedBase(host::Environment* env, const ComponentRecord& record,
                                       const ComponentRecord::GeneratedFile& file, const std::string& templateStore) {
    // The table is built for this one call; a shared RecordedBases spares that cost when there are
    // several files.
    return RecordedBases(env, record, templateStore).of(file);
}

host::Result<ComponentRecord> ReadRecordIn(const host::DirectoryHandle& records) {
    host::Result<std::string> bytes = records.readFile(RecordFileName, LargestRecord);
    if (!bytes) return bytes.error();
    auto read = ReadRecord(*bytes);
    if (auto* error = std::get_if<RecordError>(&read))
        return {std::make_error_code(std::errc::invalid_argument),
                "record line " + std::to_string(error->line) + ": " + error->reason};
    return std::get<ComponentRecord>(std::move(read));
}

host::Result<ComponentRecord> ReadComponentRecord(std::string_view componentDirectory) {
    host::Result<host::DirectoryHandle> component = host::DirectoryHandle::OpenChosen(componentDirectory);
    if (!component) return component.error();
    // openChild rather than openOrMakeChild: reading never creates the record folder, and a
    // component without one reports the open error.
    host::Result<host::DirectoryHandle> records = component->openChild(RecordFolderName);
    if (!records) return records.error();
    return ReadRecordIn(*records);
}

bool ComponentStatus::inStep() const {
    // An empty record counts as in step. One file that is not InStep, or that still holds markers,
    // is enough to fail.
    for (const auto& file : files)
        if (file.state != RecordedFileStatus::State::InStep || file.conflictMarkers) return false;
    return true;
}

bool HoldsConflictMarkers(std::string_view bytes) {
    bool opened = false;
    // Lines split on "\n" only, so a "\r" left at a line's end does not spoil the prefix test. A
    // closing line counts only after an opening one: "<<<<<<< a\n>>>>>>> b\n" is true, but
    // ">>>>>>> b\n<<<<<<< a\n" is false.
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        if (line.starts_with("<<<<<<< ")) opened = true;
        if (opened && line.starts_with(">>>>>>> ")) return true;
        start = end + 1;
    }
    return false;
}

RecordedFileStatus StatusOfFile(std::string_view componentDirectory, const ComponentRecord::GeneratedFile& file,
                                RecordedBases& bases) {
        using State = RecordedFileStatus::State;
        RecordedFileStatus entry{file.name};
        // The file's bytes exactly, never through a link in its place.
        const std::string path = host::JoinHostPath(componentDirectory, file.name);
        // The split is at the last separator of either kind, so "sub\\a.txt" and "sub/a.txt" both
        // read a.txt through a handle on sub.
        const std::size_t cut = path.find_last_of("\\/");
        host::Result<host::DirectoryHandle> folder = host::DirectoryHandle::OpenChosen(path.substr(0, cut));
        host::Result<std::string> onDisk =
            folder ? folder->readFile(path.substr(cut + 1), LargestGeneratedFile) : host::Result<std::string>(folder.error());
        if (!onDisk) {
            // Only a missing file counts as deleted; any other failure to open the folder or read
            // the file counts as edited.
            entry.state = onDisk.error() == std::errc::no_such_file_or_directory ? State::Deleted : State::Edited;
        } else {
            // Markers are checked before the base is rebuilt, so a file whose template the store
            // lost still reports them.
            entry.conflictMarkers = HoldsConflictMarkers(*onDisk);
            host::Result<std::string> base = bases.of(file);
            // Without a base the file is NoBase, whatever the cause. Otherwise only an exact byte
            // match is InStep.
            entry.state = !base ? State::NoBase : *onDisk == *base ? State::InStep : State::Edited;
        }
        return entry;
}

ComponentStatus StatusOf(host::Environment* env, std::string_view componentDirectory, const ComponentRecord& record,
                         const std::string& templateStore) {
    RecordedBases bases(env, record, templateStore);
    ComponentStatus status;
    for (const auto& file : record.files) status.files.push_back(StatusOfFile(componentDirectory, file, bases));
    return status;
}

std::string_view StateWord(RecordedFileStatus::State state) {
    switch (state) {
        case RecordedFileStatus::State::InStep: return "in step";
        case RecordedFileStatus::State::Edited: return "edited";
        case RecordedFileStatus::State::Deleted: return "deleted";
        case RecordedFileStatus::State::NoBase: return "no base";
    }
    // Reached only for a value outside the enumerators, which reads as edited.
    return "edited";
}
