/*
 * Finds the recorded files a Generate would overwrite although the user changed or deleted them,
 * and copies the user's versions aside before a Replace. EditsInTheWay crosses the template's
 * planned files with the component record, asks StatusOfFile about each file in both, and keeps
 * those not InStep. KeepUserVersions copies each named file into a new folder under the record
 * folder. It uses InFolderOf to open, or make, each folder of a relative name in turn.
 * ReplacementStamp gives the stamp that names that folder.
 */
#include "engine/edits_in_the_way.h"

#include "engine/generate_command.h"
#include "engine/generation_plan.h"
#include "host/files/directory_handle.h"
#include "host/files/file_system.h"
#include "host/files/text_stream.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <set>

std::vector<RecordedFileStatus> EditsInTheWay(const GenerationContext& context) {
    const std::string component = ComponentDirectoryOf(context);
    host::Result<ComponentRecord> record = ReadComponentRecord(component);
    const QuorvelTemplate* chosen = context.catalogue->at(context.selectedTemplate);
    // A component with no record, or a selected template the catalogue lacks, has nothing in the
    // way: the answer is an empty list, not an error.
    if (!record || !chosen) return {};
    std::set<std::string> planned;
    for (const PlannedFile& file : PlanTemplateFiles(context, *chosen, context.installDirectory, component))
        planned.insert(file.generatedName);
    std::vector<RecordedFileStatus> inTheWay;
    RecordedBases bases(context.env, *record, context.templateStore);
    for (const auto& file : record->files) {
        // Only files this run would write can be in the way; a recorded file the template no
        // longer plans is skipped, and the record's order is kept.
        if (!planned.contains(file.name)) continue;
        RecordedFileStatus status = StatusOfFile(component, file, bases);
        if (status.state != RecordedFileStatus::State::InStep) inTheWay.push_back(std::move(status));
    }
    return inTheWay;
}

namespace {

// Calls use with the folder that holds name below root and the name's last part; the
// folders on the way are opened (or made) without following a link. Their failure, or
// use's own result.
template <typename Use>
std::error_code InFolderOf(const host::DirectoryHandle& root, std::string_view name, bool make, Use use) {
    std::optional<host::DirectoryHandle> current;
    std::size_t start = 0;
    // Each backslash or slash ends one folder part; what follows the last one is the leaf handed
    // to use. For "src/./app/main.c", src and app are opened, "." is skipped and the leaf is
    // "main.c".
    for (std::size_t cut; (cut = name.find_first_of("\\/", start)) != std::string_view::npos; start = cut + 1) {
        const std::string_view part = name.substr(start, cut - start);
        // Empty parts, from doubled or leading separators, are skipped like "." rather than
        // opened.
        if (part.empty() || part == ".") continue;
        const host::DirectoryHandle& at = current ? *current : root;
        host::Result<host::DirectoryHandle> next = make ? at.openOrMakeChild(part) : at.openChild(part);
        if (!next) return next.error();
        current = std::move(*next);
    }
    // A name with no separator leaves current empty, so use gets root itself.
    return use(current ? *current : root, name.substr(start));
}

}  // namespace

host::Result<std::string> KeepUserVersions(std::string_view componentDirectory,
                                           const std::vector<std::string>& names, std::string_view stamp) {
    host::Result<host::DirectoryHandle> component = host::DirectoryHandle::OpenChosen(componentDirectory);
    if (!component) return component.error();
    host::Result<host::DirectoryHandle> records = component->openOrMakeChild(RecordFolderName);
    if (!records) return records.error();
    // A second Replace within the same second gets a folder of its own.
    std::string folderName = "replaced-" + std::string(stamp);
    // Tries "replaced-<stamp>", then "-2", "-3" and so on while a folder of that name already
    // opens, up to suffix 999.
    for (int again = 2; records->openChild(folderName) && again < 1000; ++again)
        folderName = "replaced-" + std::string(stamp) + "-" + std::to_string(again);
    host::Result<host::DirectoryHandle> kept = records->openOrMakeChild(folderName);
    if (!kept) return kept.error();
    for (const std::string& name : names) {
        // Starts as not found, so a file whose folders cannot be opened (InFolderOf's own error is
        // dropped) is passed over like a deleted one.
        host::Result<std::string> bytes = std::make_error_code(std::errc::no_such_file_or_directory);
        (void)InFolderOf(*component, name, false, [&](const host::DirectoryHandle& folder, std::string_view leaf) {
            bytes = folder.readFile(leaf, LargestGeneratedFile);
            return std::error_code();
        });
        // Gone, or its folder with it: nothing of the user's to keep.
        if (!bytes && bytes.error() == std::errc::no_such_file_or_directory) continue;
        // Any other read failure ends the copying with the file's host path; files already copied
        // stay in the kept folder.
        if (!bytes) return {bytes.error(), host::JoinHostPath(componentDirectory, name)};
        std::error_code failed =
            InFolderOf(*kept, name, true, [&](const host::DirectoryHandle& folder, std::string_view leaf) {
                host::Result<host::TextWriter> writer =
                    host::TextWriter::Create(folder, leaf, host::SystemFileWrites(), 0666, bytes->size());
                if (!writer) return writer.error();
                writer->write(*bytes);
                // The close's error, if any, is the copy's result.
                return writer->close();
            });
        if (failed) return {failed, host::JoinHostPath(componentDirectory, name)};
    }
    // The host path of the new folder, so the caller can tell the user where the copies went.
    return host::JoinHostPath(host::JoinHostPath(componentDirectory, RecordFolderName), folderName);
}

std::string ReplacementStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets; the 15 characters fit the
    // buffer.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return stamp;
}
