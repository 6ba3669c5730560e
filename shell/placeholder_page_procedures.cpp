// Stands in for the pages subsystem until it is built: its dialogs show their controls
// and do nothing else.
#include "shell/page_procedures.h"

namespace {

class PlaceholderProcedure final : public host::ui::DialogProcedure {};

}  // namespace

std::unique_ptr<host::ui::DialogProcedure> MakeTemplatePageProcedure() {
    return std::make_unique<PlaceholderProcedure>();
}

std::unique_ptr<host::ui::DialogProcedure> MakePartPageProcedure() { return std::make_unique<PlaceholderProcedure>(); }

std::unique_ptr<host::ui::DialogProcedure> MakeSettingsPageProcedure() {
    return std::make_unique<PlaceholderProcedure>();
}

std::unique_ptr<host::ui::DialogProcedure> MakeAddTemplateProcedure() {
    return std::make_unique<PlaceholderProcedure>();
}

std::unique_ptr<host::ui::DialogProcedure> MakeRemoveTemplateProcedure() {
    return std::make_unique<PlaceholderProcedure>();
}
