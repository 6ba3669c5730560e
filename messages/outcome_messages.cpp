/*
 * Turns the core's results into message boxes: one error box per problem, one box per Generate
 * run, and the failed-files text with a capped list. Boxes that speak for a message carry that
 * message's help keyword through MessageIdBox. The Show functions pass the composed boxes to a
 * message-box service one after another.
 */
#include "messages/outcome_messages.h"

#include "host/files/file_system.h"
#include "messages/message_catalogue.h"

#include <algorithm>

namespace {

// A box must stay readable whatever a catalogue names: a few files, each path cut short.
constexpr std::size_t MaximumListedFailures = 12;
constexpr std::size_t MaximumShownPathBytes = 240;

// Keeps at most 240 bytes and steps back over UTF-8 continuation bytes (10xxxxxx) so that the cut
// falls before a character's lead byte. A 300-byte path whose byte 240 continues a character is
// cut at 239 or earlier, then "..." is added.
std::string ShortenedPath(const std::string& path) {
    if (path.size() <= MaximumShownPathBytes) return path;
    std::size_t cut = MaximumShownPathBytes;
    // Never cut a multi-byte character in half.
    while (cut > 0 && (static_cast<unsigned char>(path[cut]) & 0xC0) == 0x80) --cut;
    return path.substr(0, cut) + "...";
}

// A box that says what a message says, and so has the message's help for F1.
host::MessageBoxRequest MessageIdBox(std::uint16_t titleId, std::uint16_t messageId, std::string text,
                                   host::MessageBoxStyle style) {
    // The title id and the help id differ: F1 explains the message, not the title.
    host::MessageBoxRequest box = CatalogueBox(titleId, text, style);
    box.helpKeyword = MessageHelpKeyword(messageId);
    return box;
}

}  // namespace

host::MessageBoxRequest ProblemBox(const Problem& problem) {
    // The title is always the catalogue's error title, and the text carries the system reason when
    // there is one.
    return MessageIdBox(MessageId::Error, problem.messageId, WithSystemReason(problem.messageId, problem.systemReason),
                      ErrorStyle);
}

std::vector<host::MessageBoxRequest> DefinitionBoxes(const DefinitionOutcome& outcome) {
    std::vector<host::MessageBoxRequest> boxes;
    for (const Problem& problem : outcome.problems) boxes.push_back(ProblemBox(problem));
    return boxes;
}

std::string DescribeFileFailures(const std::vector<FileFailure>& failures) {
    std::string text = MessageCatalogueText(MessageId::FilesNotGenerated);
    // With 15 failures, 12 are listed and the more-files text ends with " 3".
    const std::size_t listed = std::min(failures.size(), MaximumListedFailures);
    for (std::size_t i = 0; i < listed; ++i) {
        text += "\n\n";
        text += ShortenedPath(host::DisplayPath(failures[i].path));
        text += "\n";
        text += WithSystemReason(failures[i].problem.messageId, failures[i].problem.systemReason);
    }
    if (failures.size() > listed) {
        text += "\n\n";
        text += MessageCatalogueText(MessageId::MoreFilesNotGenerated);
        text += " ";
        text += std::to_string(failures.size() - listed);
    }
    return text;
}

host::MessageBoxRequest RefusalBox(const Problem& refusal) {
    // Shows the catalogue text alone, with no system reason added.
    return MessageIdBox(MessageId::Error, refusal.messageId, MessageCatalogueText(refusal.messageId), ErrorStyle);
}

host::MessageBoxRequest GenerationBox(const GenerationResult& result) {
    switch (result.status) {
        case GenerationResult::Status::Refused:
            return RefusalBox(result.refusal);
        case GenerationResult::Status::FilesFailed:
            // A stop replaces the failure list with a single problem box.
            if (result.stoppedBy) return ProblemBox({MessageId::FilesNotGenerated, result.stoppedBy});
            return MessageIdBox(MessageId::Error, MessageId::FilesNotGenerated, DescribeFileFailures(result.failures),
                              ErrorStyle);
        case GenerationResult::Status::Completed:
            break;
    }
    // Reached only by Completed, since both other statuses return.
    return MessageIdBox(MessageId::SuccessfulCompletion, MessageId::GenerationCompleted,
                      MessageCatalogueText(MessageId::GenerationCompleted), InformationStyle);
}

void ShowDefinitionOutcome(host::MessageBoxService& boxes, const DefinitionOutcome& outcome) {
    // Shown in the order the problems were reported.
    for (const auto& box : DefinitionBoxes(outcome)) boxes.show(box);
}

std::vector<host::MessageBoxRequest> UserCatalogueBoxes(const UserCatalogueOutcome& loaded) {
    std::vector<host::MessageBoxRequest> boxes;
    // Each problem box gets the definition file's path and, when known, its line appended.
    for (const Problem& problem : loaded.outcome.problems) {
        host::MessageBoxRequest box = ProblemBox(problem);
        // The catalogue's texts name QUORVEL.DAT; which one, and where, is said here.
        box.text += "\n\n" + host::DisplayPath(loaded.definitionPath);
        // A line of zero counts as unknown and is left out.
        if (problem.line) box.text += ", line " + std::to_string(problem.line);
        boxes.push_back(std::move(box));
    }
    return boxes;
}

void ShowUserCatalogueOutcome(host::MessageBoxService& boxes, const UserCatalogueOutcome& loaded) {
    for (const auto& box : UserCatalogueBoxes(loaded)) boxes.show(box);
}

void ShowGenerationResult(host::MessageBoxService& boxes, const GenerationResult& result) {
    boxes.show(GenerationBox(result));
}
