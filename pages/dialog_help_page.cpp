#include "pages/dialog_help_page.h"

#include "widgets/help_instance.h"
#include "widgets/host_dialog.h"

DialogHelpPage::DialogHelpPage(std::string keywordId) : keywordId_(std::move(keywordId)) {}

void DialogHelpPage::attach(widgets::HelpInstance* help, widgets::HostDialog& dialog) {
    help_ = help;
    widgets::AssociateHelp(help, dialog);
    // The help table has nothing for this dialog; the instance alone would fall back on
    // the owner's general help, which says nothing about it.
    if (help) dialog.setHelpHandler(this);
}

void DialogHelpPage::helpRequested(widgets::HostDialog&, int) {
    if (help_) help_->showPage(keywordId_);
}
