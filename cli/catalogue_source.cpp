#include "cli/catalogue_source.h"

#include "cli/output.h"
#include "host/file_system.h"
#include "host/text_stream.h"
#include "shell/app_state.h"

namespace cli {
namespace {

// Keeps the boxes the reader asks for while it runs, for the caller to report its own way.
class ComplaintRecorder final : public host::MessageBoxService {
public:
    explicit ComplaintRecorder(std::vector<host::MessageBoxRequest>& complaints)
        : complaints_(complaints), previous_(&host::ActiveMessageBoxService()) {
        host::SetMessageBoxService(this);
    }
    ~ComplaintRecorder() override { host::SetMessageBoxService(previous_); }
    ComplaintRecorder(const ComplaintRecorder&) = delete;
    ComplaintRecorder& operator=(const ComplaintRecorder&) = delete;

    int show(const host::MessageBoxRequest& request) override {
        complaints_.push_back(request);
        return host::MessageBoxButtonOk;
    }

private:
    std::vector<host::MessageBoxRequest>& complaints_;
    host::MessageBoxService* previous_;
};

std::string DirectoryOf(const std::string& path) {
    auto cut = path.find_last_of("\\/");
    if (cut != std::string::npos) return path.substr(0, cut);
    return host::HasDriveSpecification(path) ? path.substr(0, 2) : std::string(".");
}

}  // namespace

CatalogueSource LocateCatalogue(const std::optional<std::string>& given) {
    CatalogueSource source;
    source.path = given ? *given : MakeTemplateDefinitionPath(QueryInstallDirectory());
    source.directory = DirectoryOf(source.path);
    return source;
}

CatalogueReading ReadCatalogue(const CatalogueSource& source, Catalogue& catalogue, host::Environment* env,
                               const DefinitionLineObserver& observer) {
    CatalogueReading reading;
    host::TextReader file = host::TextReader::Open(source.path, reading.openError);
    reading.opened = file.isOpen();
    if (!reading.opened) return reading;
    unsigned lastLine = 0;
    {
        ComplaintRecorder recorder(reading.complaints);
        ParseTemplateDefinitionFile(file, catalogue, env, [&](const DefinitionLineEvent& event) {
            lastLine = event.lineNumber;
            if (observer) observer(event);
        });
    }
    // The reader stops at the line it complains about, before telling anyone of it.
    reading.complaintLine = lastLine + 1;
    return reading;
}

bool ReportCatalogueReading(const CatalogueSource& source, const CatalogueReading& reading) {
    if (!reading.opened) {
        Complain(DisplayPath(source.path) + ": " + reading.openError.message());
        return false;
    }
    for (const auto& complaint : reading.complaints) host::ActiveMessageBoxService().show(complaint);
    return reading.complaints.empty();
}

}  // namespace cli
