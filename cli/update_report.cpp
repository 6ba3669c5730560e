/*
 * Turns an UpdateResult into the program's output and exit status: one tab-separated line per
 * file, with an optional detail column and the file's diff beneath it, then any stop or file
 * failures on standard error. A stop takes precedence over file failures, and both over remaining
 * conflicts.
 */
#include "cli/update_report.h"

#include "cli/exit_status.h"
#include "cli/message_printer.h"
#include "cli/output.h"
#include "messages/outcome_messages.h"
#include "resources/message_ids.h"

namespace cli {
namespace {

std::string Detail(const UpdatedFile& file) {
    // An unresolved file is described so whatever its action, since its old conflict markers
    // matter more than this update's outcome.
    if (file.unresolved) return "its conflict markers from an earlier update are still there";
    switch (file.action) {
        case FileUpdate::Action::Conflict:
            // Example: 1 gives "1 conflict", 3 gives "3 conflicts".
            return std::to_string(file.conflicts) + (file.conflicts == 1 ? " conflict" : " conflicts");
        case FileUpdate::Action::BinaryConflict:
            return "not text: yours is kept, the template's is " + Printable(file.beside);
        case FileUpdate::Action::KeptEdited: return "no longer in the template, kept as you edited it";
        default: return {};
    }
}

}  // namespace

int ReportUpdate(const UpdateResult& result, const std::map<std::string, std::string>& diffs) {
    for (const UpdatedFile& file : result.files) {
        std::string line = std::string(ReportWord(file.action)) + "\t" + Printable(file.name);
        if (std::string detail = Detail(file); !detail.empty()) line += "\t" + detail;
        Write(stdout, line + "\n");
        // A binary conflict's diff is looked up under the name of the template's copy beside it;
        // every other file under its own name.
        const auto& diffName = file.action == FileUpdate::Action::BinaryConflict ? file.beside : file.name;
        if (auto diff = diffs.find(diffName); diff != diffs.end()) Write(stdout, Printable(diff->second, true));
    }
    if (result.stoppedBy) {
        Complain("the update stopped: " + result.stoppedBy.message());
        return ExitFilesFailed;
    }
    if (!result.failures.empty()) {
        PrintMessageBox(CatalogueBox(MessageId::Error, DescribeFileFailures(result.failures), ErrorStyle));
        return ExitFilesFailed;
    }
    // Conflicts give ExitNotInStep only when no file failed and the update was not stopped.
    return result.conflicts() ? ExitNotInStep : ExitSuccess;
}

}  // namespace cli
