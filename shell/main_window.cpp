#include "shell/main_window.h"

#include <string_view>

#include "host/ui/dialog_utilities.h"
#include "host/ui/help_instance.h"
#include "host/ui/host_dialog.h"
#include "host/ui/notebook.h"
#include "host/ui/profile_store.h"
#include "host/ui/screen_coordinates.h"
#include "host/ui/text_box.h"
#include "messages/outcome_messages.h"
#include "pages/settings_model.h"
#include "resources/executable_resources.h"
#include "shell/app_state.h"
#include "shell/help_state.h"
#include "shell/main_window_geometry.h"
#include "shell/page_procedures.h"
#include "resources/product.h"
#include "shell/product_info_dialog.h"
#include "resources/resource_ids.h"

namespace {

using host::ui::HostDialog;

constexpr const char* WindowPosKey = "WindowPos";

// Every major tab is as wide as the start of the longest tab text ever planned.
constexpr std::string_view TabMeasure = std::string_view("XXXProduct infoXXX").substr(0, 12);

struct NotebookPage {
    const char* tabText;
    int dialogId;
    std::unique_ptr<host::ui::DialogProcedure> (*makeProcedure)();
};

constexpr NotebookPage NotebookPages[] = {
    {"~Template", ResourceId::TemplatePage, MakeTemplatePageProcedure},
    {"~Part", ResourceId::PartPage, MakePartPageProcedure},
    {"~Settings", ResourceId::SettingsPage, MakeSettingsPageProcedure},
};

void RunTemplateDialog(int dialogId, std::unique_ptr<host::ui::DialogProcedure> procedure, HostDialog& owner) {
    const host::DialogTemplate* dialogTemplate = ExecutableResources().dialog(dialogId);
    if (dialogTemplate) HostDialog::Run(*dialogTemplate, *procedure, &owner);
}

}  // namespace

std::string MainWindowTitle() { return std::string(ProductName) + " (" + ProductVersion + ")"; }

MainWindowProcedure::MainWindowProcedure() = default;

MainWindowProcedure::~MainWindowProcedure() = default;

bool MainWindowProcedure::initialise(HostDialog& window, void*) {
    window.setTitle(MainWindowTitle());
    notebook_ = window.notebook(ResourceId::Notebook);
    sizeTabs(window);
    createPages(window);
    placeWindow(window);
    host::ui::RemoveDisabledSystemMenuItems(window);
    // The window manager lists the window under its title and the application's name.
    host::ui::AssociateHelp(HelpInstance, window);
    return false;
}

void MainWindowProcedure::sizeTabs(HostDialog& window) {
    if (!notebook_) return;
    const host::ui::TextBox box = host::ui::MeasureTextBox(window, TabMeasure);
    notebook_->setMajorTabSize(box.width, 2 * box.ascent);
}

void MainWindowProcedure::createPages(HostDialog& window) {
    if (!notebook_) return;
    for (const NotebookPage& page : NotebookPages) {
        const int pageId = notebook_->insertPage();
        notebook_->setStatusText(pageId, "");
        notebook_->setTabText(pageId, page.tabText);
        const host::DialogTemplate* dialogTemplate = ExecutableResources().dialog(page.dialogId);
        if (!dialogTemplate) continue;  // the tab stays, without a page
        std::unique_ptr<host::ui::DialogProcedure> procedure = page.makeProcedure();
        HostDialog* pageWindow = HostDialog::CreateChild(*dialogTemplate, *procedure, window);
        pageProcedures_.push_back(std::move(procedure));
        if (pageWindow) notebook_->setPageWindow(pageId, pageWindow);
    }
}

void MainWindowProcedure::placeWindow(HostDialog& window) {
    const std::optional<std::string> stored = host::ui::ProfileStore(ProductName).readData(WindowPosKey);
    const host::ScreenSize screen = host::ui::DesktopSize();
    // Centred by the size with the frame, known only once the window is on the screen.
    window.placeBy([stored, screen](const host::WindowRect& frame) {
        return OpeningPosition(stored, screen, frame.width, frame.height);
    });
    window.raise();
}

void MainWindowProcedure::command(HostDialog& window, int commandId) {
    switch (commandId) {
        case CommandId::Generate:
            ShowGenerationResult(GenerateCommand());
            break;
        case CommandId::AddTemplate:
            RunTemplateDialog(ResourceId::AddTemplateDialog, MakeAddTemplateProcedure(), window);
            break;
        case CommandId::RemoveTemplate:
            RunTemplateDialog(ResourceId::RemoveTemplateDialog, MakeRemoveTemplateProcedure(), window);
            break;
        case CommandId::HelpIndex:
            host::ui::ShowHelpIndex(HelpInstance);
            break;
        case CommandId::GeneralHelp:
            host::ui::ShowExtendedHelp(HelpInstance, window);
            break;
        case CommandId::UsingHelp:
            host::ui::ShowUsingHelp(HelpInstance);
            break;
        case CommandId::ProductInfo:
            RunProductInfoDialog(window);
            break;
        default:
            // Not even the Escape key's cancel command may close the main window.
            break;
    }
}

void MainWindowProcedure::closeRequest(HostDialog& window) {
    saveToProfile(window);
    host::ui::DissociateHelp(HelpInstance, window);
    DialogProcedure::closeRequest(window);
}

void MainWindowProcedure::saveToProfile(HostDialog& window) {
    host::ui::ProfileStore profile(ProductName);
    if (AppSymbolTable) {
        for (const auto& [key, value] : SettingsToSave(AppEnvironment, *AppSymbolTable)) profile.writeString(key, value);
    }
    profile.writeData(WindowPosKey, ClosingRecord(host::ui::HostWindowRect(window)).encode());
}
