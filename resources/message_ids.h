// The ids of the numbered messages in the executable's string table (resources/quorvel.rc).
// The core names every problem it reports by one of these; the programs show its text.
#pragma once

#include <cstdint>

namespace MessageId {
constexpr std::uint16_t Error = 9000;
constexpr std::uint16_t SuccessfulCompletion = 9001;
constexpr std::uint16_t GenerationCompleted = 9002;
constexpr std::uint16_t TemplateFileNotOpened = 9003;
constexpr std::uint16_t OutputFileNotOpened = 9004;
constexpr std::uint16_t InvalidDefinitionFile = 9005;
constexpr std::uint16_t ClassNameRequired = 9006;
constexpr std::uint16_t ShortNameRequired = 9007;
constexpr std::uint16_t ClassNameHasSpaces = 9011;
constexpr std::uint16_t ShortNameHasSpaces = 9012;
constexpr std::uint16_t DriveNotValid = 9013;
constexpr std::uint16_t DirectoryNotValid = 9014;
constexpr std::uint16_t DirectoryIsFile = 9015;
constexpr std::uint16_t DefinitionFileNotOpened = 9016;
constexpr std::uint16_t CategoryRequired = 9020;
constexpr std::uint16_t KindRequired = 9021;
constexpr std::uint16_t DisplayNameRequired = 9022;
// Messages for the cases the original catalogue had no words for.
constexpr std::uint16_t ShortNameNotOneDirectory = 9023;
constexpr std::uint16_t NoTemplateAvailable = 9024;
constexpr std::uint16_t FilesNotGenerated = 9025;
constexpr std::uint16_t FileNameLeavesDirectory = 9026;
constexpr std::uint16_t TooManyTemplates = 9027;
constexpr std::uint16_t DefinitionFileReadError = 9028;
constexpr std::uint16_t MoreFilesNotGenerated = 9029;
constexpr std::uint16_t GeneratedNameEmpty = 9030;
constexpr std::uint16_t OutputFileNotWritten = 9031;
constexpr std::uint16_t TemplateFileNotRead = 9032;
constexpr std::uint16_t WouldReplaceCatalogueFile = 9033;
constexpr std::uint16_t ComponentDirectoryNotCreated = 9034;
constexpr std::uint16_t ComponentDirectoryNotUsed = 9035;
constexpr std::uint16_t FileDirectoryNotUsed = 9036;
constexpr std::uint16_t GeneratedIntoRecordFolder = 9037;
constexpr std::uint16_t RecordNotWritten = 9038;
// A Generate over files the user changed since they were generated.
constexpr std::uint16_t ChangedFilesTitle = 9039;
constexpr std::uint16_t ChangedFilesFound = 9040;
constexpr std::uint16_t ChangedFilesChoice = 9041;
constexpr std::uint16_t ChangedFilesKept = 9042;
constexpr std::uint16_t TemplateMerged = 9043;
constexpr std::uint16_t MergeConflictsLeft = 9044;
}  // namespace MessageId
