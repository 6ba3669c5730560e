#include "engine/component_recording.h"

#include "engine/component_record.h"
#include "engine/component_status.h"
#include "host/files/content_hash.h"
#include "host/files/content_store.h"
#include "host/files/temporary_files.h"
#include "host/files/text_stream.h"
#include "host/files/file_system.h"

#include <algorithm>
#include <map>
#include <optional>
#include <variant>

namespace {

// The earlier record's entries by name, to keep those of files this run did not generate.
std::map<std::string, ComponentRecord::GeneratedFile> EarlierEntries(const host::Result<std::string>& earlier) {
    std::map<std::string, ComponentRecord::GeneratedFile> entries;
    if (!earlier) return entries;
    auto read = ReadRecord(*earlier);
    if (auto* record = std::get_if<ComponentRecord>(&read))
        for (const auto& file : record->files) entries.emplace(file.name, file);
    return entries;
}

// Every symbol the run could use, in the table's order.
std::vector<std::pair<std::string, std::string>> Answers(const GenerationContext& context) {
    std::vector<std::pair<std::string, std::string>> answers;
    for (const char* name = context.symbols->getFirstSymbol(context.env); name;
         name = context.symbols->getNextSymbol(context.env)) {
        if (answers.size() == MaxRecordAnswers) break;
        answers.emplace_back(name, context.value(name));
    }
    return answers;
}

}  // namespace

std::string TemplateFingerprintOf(const QuorvelTemplate& chosen, const GenerationContext& context,
                                  const std::vector<RunFile>& files) {
    host::ContentHash hash;
    hash.add(chosen._get_description(context.env));
    for (const RunFile& file : files) {
        hash.add(std::string_view("\0", 1));
        hash.add(file.planned->templateName);
        hash.add(std::string_view("\0", 1));
        hash.add(file.planned->generatedName);
        hash.add(std::string_view("\0", 1));
        hash.add(file.templateFingerprint);
    }
    return hash.hex();
}

namespace {

void KeepTemplates(const GenerationContext& context, const std::vector<RunFile>& files) {
    if (context.templateStore.empty()) return;
    host::Result<host::ContentStore> store = host::ContentStore::Open(context.templateStore);
    if (!store) return;
    // A template that cannot be kept costs only a later merge of its file; the run and
    // its record stand.
    for (const RunFile& file : files)
        if (file.generated) (void)store->keep(file.planned->templatePath, file.templateFingerprint);
}

}  // namespace

std::string UserTemplateStore() { return host::UserDataDirectory() + "/templates"; }

std::string RecordPathOf(std::string_view componentDirectory) {
    return host::JoinHostPath(host::JoinHostPath(componentDirectory, RecordFolderName), RecordFileName);
}

namespace {

// The record of the context's template and answers with the given entries.
ComponentRecord RecordHead(const GenerationContext& context, const QuorvelTemplate& chosen,
                           const std::string& definitionPath, const std::vector<RunFile>& files) {
    ComponentRecord record;
    record.catalogue = definitionPath;
    record.templateDescription = chosen._get_description(context.env);
    record.templateIndex = context.selectedTemplate;
    record.templateFingerprint = TemplateFingerprintOf(chosen, context, files);
    record.answers = Answers(context);
    return record;
}

// Writes the record under name, unless before (what the file held) is the same already:
// a run that changed nothing leaves it as it was, to the byte and the time.
std::error_code WriteRecordFile(const host::DirectoryHandle& records, std::string_view name,
                                const ComponentRecord& record, const host::Result<std::string>& before,
                                host::FileWriteService& writes) {
    const std::string bytes = WriteRecord(record);
    if (before && *before == bytes) return {};
    host::Result<host::TextWriter> writer = host::TextWriter::Create(records, name, writes, 0666, bytes.size());
    if (!writer) return writer.error();
    writer->write(bytes);
    return writer->close();
}

}  // namespace

std::error_code RecordRun(const GenerationContext& context, const std::string& definitionPath,
                          const OpenedComponent& component, const std::vector<RunFile>& files) {
    const QuorvelTemplate* chosen = context.catalogue->at(context.selectedTemplate);
    if (!chosen) return std::make_error_code(std::errc::invalid_argument);
    // A run that made nothing leaves no trace, and the earlier record stays true.
    if (std::none_of(files.begin(), files.end(), [](const RunFile& file) { return file.generated; })) return {};
    KeepTemplates(context, files);

    host::Result<host::DirectoryHandle> records = component.handle().openOrMakeChild(RecordFolderName);
    if (!records) return records.error();
    // A run killed while writing the record left its temporary here, where opening the
    // component does not look.
    host::RemoveStaleTemporaries(*records);
    const host::Result<std::string> before = records->readFile(RecordFileName, LargestRecord);
    const auto earlier = EarlierEntries(before);

    ComponentRecord record = RecordHead(context, *chosen, definitionPath, files);
    for (const RunFile& file : files) {
        const std::string& name = file.planned->generatedName;
        // A name written twice is recorded once, as the last pair wrote it.
        std::erase_if(record.files, [&](const auto& entry) { return entry.name == name; });
        if (file.generated) {
            record.files.push_back({name, file.templateFingerprint, file.permissions & 07777});
        } else if (auto kept = earlier.find(name); kept != earlier.end()) {
            record.files.push_back(kept->second);
        }
        if (record.files.size() == MaxRecordFiles) break;
    }
    if (std::error_code failed = WriteRecordFile(*records, RecordFileName, record, before, *context.fileWrites))
        return failed;
    // The record now says what an unfinished update had only promised.
    if (std::error_code gone = records->removeFile(PendingFileName); gone && gone != std::errc::no_such_file_or_directory)
        return gone;
    return {};
}

std::error_code RecordPending(const GenerationContext& context, const std::string& definitionPath,
                              const OpenedComponent& component, const std::vector<RunFile>& files) {
    const QuorvelTemplate* chosen = context.catalogue->at(context.selectedTemplate);
    if (!chosen) return std::make_error_code(std::errc::invalid_argument);
    KeepTemplates(context, files);
    host::Result<host::DirectoryHandle> records = component.handle().openOrMakeChild(RecordFolderName);
    if (!records) return records.error();
    ComponentRecord pending = RecordHead(context, *chosen, definitionPath, files);
    for (const RunFile& file : files)
        pending.files.push_back({file.planned->generatedName, file.templateFingerprint, file.permissions & 07777});
    return WriteRecordFile(*records, PendingFileName, pending, records->readFile(PendingFileName, LargestRecord),
                           *context.fileWrites);
}

std::optional<ComponentRecord> ReadPending(const OpenedComponent& component) {
    host::Result<host::DirectoryHandle> records = component.handle().openChild(RecordFolderName);
    if (!records) return std::nullopt;
    host::Result<std::string> bytes = records->readFile(PendingFileName, LargestRecord);
    if (!bytes) return std::nullopt;
    auto read = ReadRecord(*bytes);
    if (auto* pending = std::get_if<ComponentRecord>(&read)) return std::move(*pending);
    return std::nullopt;
}
