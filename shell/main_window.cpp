#include "shell/main_window.h"

#include <string_view>

#include "host/qt_core/profile_store.h"
#include "host/ui/dialog_utilities.h"
#include "host/ui/help_instance.h"
#include "host/ui/host_dialog.h"
#include "host/ui/notebook.h"
#include "host/ui/screen_coordinates.h"
#include "host/ui/text_box.h"
#include "messages/outcome_messages.h"
#include "resources/executable_resources.h"
#include "resources/product.h"
#include "resources/resource_ids.h"
#include "settings/settings_model.h"
#include "shell/page_procedures.h"
#include "shell/placement/main_window_geometry.h"
#include "shell/product_info_dialog.h"
#include "state/process_state.h"

namespace {

using host::ui::HostDialog;

constexpr const char* WindowPosKey = "WindowPos";

// Every major tab is as wide as the start of the longest tab text ever planned.
constexpr std::string_view TabMeasure = std::string_view("XXXProduct infoXXX").substr(0, 12);

struct NotebookPage {
    const char* tabText;
    int dialogId;
    PageProcedureMaker makeProcedure;
};

constexpr NotebookPage NotebookPages[] = {
    {"~Template", ResourceId::TemplatePage, MakeTemplatePageProcedure},
    {"~Part", ResourceId::PartPage, MakePartPageProcedure},
    {"~Settings", ResourceId::SettingsPage, MakeSettingsPageProcedure},
};

void RunTemplateDialog(int dialogId, const std::unique_ptr<host::ui::DialogProcedure>& procedure, HostDialog& owner) {
    const host::DialogTemplate* dialogTemplate = ExecutableResources().dialog(dialogId);
    if (dialogTemplate) HostDialog::Run(*dialogTemplate, *procedure, &owner);
}

}  // namespace

std::string MainWindowTitle() { return std::string(ProductName) + " (" + ProductVersion + ")"; }

MainWindowProcedure::MainWindowProcedure(ProcessState& state) : state_(state) {}

MainWindowProcedure::~MainWindowProcedure() = default;

bool MainWindowProcedure::initialise(HostDialog& window, void*) {
    window.setTitle(MainWindowTitle());
    notebook_ = window.notebook(ResourceId::Notebook);
    sizeTabs(window);
    createPages(window);
    placeWindow(window);
    host::ui::RemoveDisabledSystemMenuItems(window);
    // The window manager lists the window under its title and the application's name.
    host::ui::AssociateHelp(state_.HelpInstance.get(), window);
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
        std::unique_ptr<host::ui::DialogProcedure> procedure = page.makeProcedure(state_);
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
            ShowGenerationResult(GenerateCommand(state_));
            break;
        case CommandId::AddTemplate:
            RunTemplateDialog(ResourceId::AddTemplateDialog, MakeAddTemplateProcedure(state_), window);
            break;
        case CommandId::RemoveTemplate:
            RunTemplateDialog(ResourceId::RemoveTemplateDialog, MakeRemoveTemplateProcedure(state_), window);
            break;
        case CommandId::HelpIndex:
            host::ui::ShowHelpIndex(state_.HelpInstance.get());
            break;
        case CommandId::GeneralHelp:
            host::ui::ShowExtendedHelp(state_.HelpInstance.get(), window);
            break;
        case CommandId::UsingHelp:
            host::ui::ShowUsingHelp(state_.HelpInstance.get());
            break;
        case CommandId::ProductInfo:
            RunProductInfoDialog(window, state_.HelpInstance.get());
            break;
        default:
            // Not even the Escape key's cancel command may close the main window.
            break;
    }
}

void MainWindowProcedure::closeRequest(HostDialog& window) {
    saveToProfile(window);
    host::ui::DissociateHelp(state_.HelpInstance.get(), window);
    DialogProcedure::closeRequest(window);
}

void MainWindowProcedure::saveToProfile(HostDialog& window) {
    host::ui::ProfileStore profile(ProductName);
    for (const auto& [key, value] : SettingsToSave(state_.AppEnvironment.get(), *state_.AppSymbolTable))
        profile.writeString(key, value);
    profile.writeData(WindowPosKey, ClosingRecord(host::ui::HostWindowRect(window)).encode());
}
