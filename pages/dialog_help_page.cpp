#include "pages/dialog_help_page.h"

#include "host/ui/help_instance.h"
#include "host/ui/host_dialog.h"

DialogHelpPage::DialogHelpPage(std::string keywordId) : keywordId_(std::move(keywordId)) {}

void DialogHelpPage::attach(host::ui::HelpInstance* help, host::ui::HostDialog& dialog) {
    help_ = help;
    host::ui::AssociateHelp(help, dialog);
    // The help table has nothing for this dialog; the instance alone would fall back on
    // the owner's general help, which says nothing about it.
    if (help) dialog.setHelpHandler(this);
}

void DialogHelpPage::helpRequested(host::ui::HostDialog&, int) {
    if (help_) help_->showPage(keywordId_);
}
