/*
 * Composes the boxes around a Generate over files the user changed: the three-button question that
 * lists each changed file with its state word, the merge's outcome box, and the line that names
 * the folder of kept versions. Every list goes through Listed, which caps the lines shown and
 * counts the rest. All the boxes are built by CatalogueBox, so they share its title lookup and are
 * movable.
 */
#include "messages/changed_files_messages.h"

#include "host/files/file_system.h"
#include "messages/message_catalogue.h"
#include "messages/outcome_messages.h"

namespace {

// A box stays on the screen however many files a template has: it scrolls past this.
constexpr std::size_t MaximumListedFiles = 40;

constexpr host::MessageBoxStyle QuestionStyle{host::MessageIcon::Question, false};

// Calls each(i) for at most MaximumListedFiles indices and puts each result on a new line, then
// adds a count of the rest: 45 files give 40 lines and "... (5 more)". A count of zero gives an
// empty string.
template <typename Each>
std::string Listed(std::size_t count, Each each) {
    std::string text;
    for (std::size_t i = 0; i < count && i < MaximumListedFiles; ++i) text += "\n" + each(i);
    if (count > MaximumListedFiles)
        text += "\n... (" + std::to_string(count - MaximumListedFiles) + " more)";
    return text;
}

}  // namespace

// The header text and the file list come first, then a blank line and the catalogue's question.
host::MessageBoxRequest ChangedFilesBox(const std::string& componentDirectory,
                                        const std::vector<RecordedFileStatus>& changed) {
    std::string text = MessageCatalogueText(MessageId::ChangedFilesFound) + "\n";
    text += Listed(changed.size(), [&](std::size_t i) {
        return host::DisplayPath(host::JoinHostPath(componentDirectory, changed[i].name)) + "  (" +
               std::string(StateWord(changed[i].state)) + ")";
    });
    text += "\n\n" + MessageCatalogueText(MessageId::ChangedFilesChoice);
    host::MessageBoxRequest box = CatalogueBox(MessageId::ChangedFilesTitle, text, QuestionStyle);
    // The button order has to stay in step with ChangedFilesChoice, whose values 1 to 3 follow it.
    box.choices = {"&Merge", "&Replace", "&Cancel"};
    return box;
}

// A stop wins over everything else and becomes a problem box. Next come file failures in an error
// box. Only then does the list of what was done to each file follow.
host::MessageBoxRequest MergeBox(const UpdateResult& result) {
    if (result.stoppedBy) return ProblemBox({MessageId::FilesNotGenerated, result.stoppedBy});
    if (!result.failures.empty())
        return CatalogueBox(MessageId::Error, DescribeFileFailures(result.failures), ErrorStyle);
    std::string text = MessageCatalogueText(MessageId::TemplateMerged) + "\n";
    text += Listed(result.files.size(), [&](std::size_t i) {
        const UpdatedFile& file = result.files[i];
        std::string line = host::DisplayPath(host::JoinHostPath(result.componentDirectory, file.name)) + "  (" +
                           std::string(ReportWord(file.action));
        if (file.action == FileUpdate::Action::BinaryConflict) line += ": the template's version is " + file.beside;
        return line + ")";
    });
    // Without files the list section shows "-" so that it is not blank.
    if (result.files.empty()) text += "\n-";
    // Pointers into result.files, used only within this call while result is alive.
    std::vector<const UpdatedFile*> conflicts;
    for (const UpdatedFile& file : result.files)
        if (file.action == FileUpdate::Action::Conflict) conflicts.push_back(&file);
    if (!conflicts.empty()) {
        text += "\n\n" + MessageCatalogueText(MessageId::MergeConflictsLeft) + "\n";
        text += Listed(conflicts.size(), [&](std::size_t i) {
            return host::DisplayPath(host::JoinHostPath(result.componentDirectory, conflicts[i]->name));
        });
    }
    // Uses the success title when the result reports no conflicts and the changed-files title
    // otherwise. The information style is used in both cases.
    return CatalogueBox(!result.conflicts() ? MessageId::SuccessfulCompletion : MessageId::ChangedFilesTitle, text,
                        InformationStyle);
}

// Appends to the text the box already has, so call it after the box is composed.
void TellKeptVersions(host::MessageBoxRequest& box, const std::string& keptFolder) {
    box.text += "\n\n" + MessageCatalogueText(MessageId::ChangedFilesKept) + "\n" + host::DisplayPath(keptFolder);
}
