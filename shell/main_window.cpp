/*
 * Drives the main window. initialise sets the title, sizes the notebook tabs, builds one page for
 * each NotebookPages entry, places the window from its stored position and links help. command
 * dispatches the menu commands. Generate goes through RunGenerateFlow with boxes owned by the
 * window, and its refusal is mapped through RefusedSymbols and the field tables to a page and a
 * control that receive the focus. closeRequest saves the settings and the window position to the
 * profile before the base class handles the close.
 */
#include "shell/main_window.h"

#include "shell/generate_flow.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

#include "pages/part_fields.h"
#include "qt_core/profile_store.h"
#include "widgets/dialog_utilities.h"
#include "widgets/help_instance.h"
#include "widgets/host_dialog.h"
#include "widgets/notebook.h"
#include "widgets/screen_coordinates.h"
#include "widgets/text_box.h"
#include "messages/outcome_messages.h"
#include "resources/executable_resources.h"
#include "resources/message_ids.h"
#include "resources/product.h"
#include "resources/resource_ids.h"
#include "settings/settings_model.h"
#include "shell/page_procedures.h"
#include "placement/main_window_geometry.h"
#include "shell/product_info_dialog.h"
#include "state/process_state.h"

namespace {

using widgets::HostDialog;

// The same profile key is read when the window opens and written when it closes.
constexpr const char* WindowPosKey = "WindowPos";

// Every major tab is as wide as the start of the longest tab text ever planned.
constexpr std::string_view TabMeasure = std::string_view("XXXProduct infoXXX").substr(0, 12);

// One notebook page: its tab text, the dialog resource of its page window, and the maker of the
// procedure behind that window.
struct NotebookPage {
    const char* tabText;
    int dialogId;
    PageProcedureMaker makeProcedure;
};

// Pages are inserted in this order, so the tabs read Template, Part, Settings from the first.
constexpr NotebookPage NotebookPages[] = {
    {"~Template", ResourceId::TemplatePage, MakeTemplatePageProcedure},
    {"~Part", ResourceId::PartPage, MakePartPageProcedure},
    {"~Settings", ResourceId::SettingsPage, MakeSettingsPageProcedure},
};

// The symbol whose check refused a Generate; the pages say which field holds it, so
// that the user lands where the entry is put right.
struct RefusedSymbol {
    std::uint16_t messageId;
    std::string_view symbol;
};

// Several messages share one symbol, as the three output path checks do; a message missing from
// this table gives no field.
constexpr RefusedSymbol RefusedSymbols[] = {
    {MessageId::ClassNameRequired, "partname"},
    {MessageId::ClassNameHasSpaces, "partname"},
    {MessageId::ShortNameRequired, "filename"},
    {MessageId::ShortNameHasSpaces, "filename"},
    {MessageId::ShortNameNotOneDirectory, "filename"},
    {MessageId::CategoryRequired, "category"},
    {MessageId::KindRequired, "kind"},
    {MessageId::DisplayNameRequired, "displayname"},
    {MessageId::DriveNotValid, "outputpath"},
    {MessageId::DirectoryNotValid, "outputpath"},
    {MessageId::DirectoryIsFile, "outputpath"},
};

struct FieldPlace {
    int pageId;
    int controlId;
};

// The lookup takes two steps: find the message's symbol, then look for that symbol first in
// PartFields, which gives the Part page, and then in TextSettings, which gives the Settings page.
// For example, DirectoryIsFile gives "outputpath", and the first table that lists that symbol
// decides the page. An unknown message, or a symbol in neither table, gives nothing.
std::optional<FieldPlace> FieldOfRefusal(std::uint16_t messageId) {
    const auto refused = std::find_if(std::begin(RefusedSymbols), std::end(RefusedSymbols),
                                      [messageId](const RefusedSymbol& each) { return each.messageId == messageId; });
    if (refused == std::end(RefusedSymbols)) return std::nullopt;
    for (const PartField& field : PartFields)
        if (refused->symbol == field.symbol) return FieldPlace{ResourceId::PartPage, field.controlId};
    for (const SettingsKey& setting : TextSettings)
        if (refused->symbol == setting.symbol) return FieldPlace{ResourceId::SettingsPage, setting.controlId};
    return std::nullopt;
}

// The boxes of the window's own commands belong to it: they block it alone, so that
// the help that F1 in one of them brings up can be read and scrolled beside it.
class OwnedBoxes final : public host::MessageBoxService {
public:
    OwnedBoxes(host::MessageBoxService& boxes, HostDialog& owner) : boxes_(boxes), owner_(owner) {}

    // Only a request without an owner gets this window as its owner; one that already names an
    // owner passes through unchanged, and the caller's request itself is never modified.
    int show(const host::MessageBoxRequest& request) override {
        host::MessageBoxRequest owned = request;
        if (!owned.owner) owned.owner = static_cast<QWidget*>(&owner_);
        return boxes_.show(owned);
    }

private:
    host::MessageBoxService& boxes_;
    HostDialog& owner_;
};

// A missing dialog resource makes the command do nothing. The procedure, made by the caller for
// this one call, lives until Run returns.
void RunTemplateDialog(int dialogId, const std::unique_ptr<widgets::DialogProcedure>& procedure, HostDialog& owner) {
    const host::DialogTemplate* dialogTemplate = ExecutableResources().dialog(dialogId);
    if (dialogTemplate) HostDialog::Run(*dialogTemplate, *procedure, &owner);
}

}  // namespace

std::string MainWindowTitle() { return std::string(ProductName) + " (" + ProductVersion + ")"; }

MainWindowProcedure::MainWindowProcedure(ProcessState& state, host::MessageBoxService& boxes)
    : state_(state), boxes_(boxes) {}

MainWindowProcedure::~MainWindowProcedure() = default;

bool MainWindowProcedure::initialise(HostDialog& window, void*) {
    window.setTitle(MainWindowTitle());
    // The notebook is looked up first because sizeTabs and createPages both depend on it, and each
    // returns early when control 101 was not found.
    notebook_ = window.notebook(ResourceId::Notebook);
    sizeTabs(window);
    createPages(window);
    placeWindow(window);
    widgets::RemoveDisabledSystemMenuItems(window);
    // The window manager lists the window under its title and the application's name.
    widgets::AssociateHelp(state_.HelpInstance.get(), window);
    return false;
}

void MainWindowProcedure::sizeTabs(HostDialog& window) {
    if (!notebook_) return;
    // The tab is as wide as the measured text and twice its ascent high.
    const widgets::TextBox box = widgets::MeasureTextBox(window, TabMeasure);
    notebook_->setMajorTabSize(box.width, 2 * box.ascent);
}

void MainWindowProcedure::createPages(HostDialog& window) {
    if (!notebook_) return;
    for (const NotebookPage& page : NotebookPages) {
        // Every entry gets a tab, even when its dialog resource or page window is missing.
        const int pageId = notebook_->insertPage();
        notebook_->setStatusText(pageId, "");
        notebook_->setTabText(pageId, page.tabText);
        const host::DialogTemplate* dialogTemplate = ExecutableResources().dialog(page.dialogId);
        if (!dialogTemplate) continue;  // the tab stays, without a page
        std::unique_ptr<widgets::DialogProcedure> procedure = page.makeProcedure(state_);
        HostDialog* pageWindow = HostDialog::CreateChild(*dialogTemplate, *procedure, window);
        // The procedure is kept even when CreateChild returns null, and in any case for as long as
        // the window lives, since a page window works through it.
        pageProcedures_.push_back(std::move(procedure));
        if (pageWindow) notebook_->setPageWindow(pageId, pageWindow);
    }
}

void MainWindowProcedure::placeWindow(HostDialog& window) {
    // On a first start nothing is stored, and OpeningPosition receives an empty optional.
    const std::optional<std::string> stored = qt_core::ProfileStore(ProductName).readData(WindowPosKey);
    const placement::Screens screens = widgets::ScreenRects();
    // Centred or kept on a screen by the size with the frame, known only once the window
    // is on the screen.
    window.placeBy([stored, screens](const host::WindowRect& frame) {
        return placement::OpeningPosition(stored, screens, frame.width, frame.height);
    });
    window.raise();
}

void MainWindowProcedure::command(HostDialog& window, int commandId) {
    switch (commandId) {
        case CommandId::Generate: {
            // Only Generate gets window-owned boxes; the two template dialogs receive the plain
            // boxes_ service.
            OwnedBoxes owned(boxes_, window);
            if (const std::optional<Problem> refusal = RunGenerateFlow(state_, owned))
                showRefusedField(refusal->messageId);
            break;
        }
        case CommandId::AddTemplate:
            RunTemplateDialog(ResourceId::AddTemplateDialog, MakeAddTemplateProcedure(state_, boxes_), window);
            break;
        case CommandId::RemoveTemplate:
            RunTemplateDialog(ResourceId::RemoveTemplateDialog, MakeRemoveTemplateProcedure(state_, boxes_), window);
            break;
        case CommandId::HelpIndex:
            widgets::ShowHelpIndex(state_.HelpInstance.get());
            break;
        case CommandId::GeneralHelp:
            widgets::ShowExtendedHelp(state_.HelpInstance.get(), window);
            break;
        case CommandId::UsingHelp:
            widgets::ShowUsingHelp(state_.HelpInstance.get());
            break;
        case CommandId::ProductInfo:
            RunProductInfoDialog(window, state_.HelpInstance.get());
            break;
        default:
            // Not even the Escape key's cancel command may close the main window.
            break;
    }
}

void MainWindowProcedure::showRefusedField(std::uint16_t messageId) {
    const std::optional<FieldPlace> field = FieldOfRefusal(messageId);
    // Nothing happens for a message with no field or when the notebook is missing.
    if (!field || !notebook_) return;
    for (int pageId : notebook_->pageIds()) {
        // Pages are matched by their dialog id, not by the notebook's page ids, which come from
        // insertPage.
        auto* page = qobject_cast<HostDialog*>(notebook_->pageWindow(pageId));
        if (!page || page->id() != field->pageId) continue;
        QWidget* control = page->control(field->controlId);
        // A matching page without the control ends the search without turning the page.
        if (!control) return;
        notebook_->turnToPage(pageId);
        // The window may not be active again yet; it gives the focus back to this field
        // when it is.
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void MainWindowProcedure::closeRequest(HostDialog& window) {
    // Saving comes before help is dissociated and the base class handles the close, so the profile
    // receives the window's last position.
    saveToProfile(window);
    widgets::DissociateHelp(state_.HelpInstance.get(), window);
    DialogProcedure::closeRequest(window);
}

void MainWindowProcedure::saveToProfile(HostDialog& window) {
    qt_core::ProfileStore profile(ProductName);
    // Each key and value pair that SettingsToSave produces from the current state is written as a
    // string.
    for (const auto& [key, value] : SettingsToSave(GenerationContextOf(state_)))
        profile.writeString(key, value);
    // The window's rectangle becomes a closing record whose encoding is stored under WindowPosKey,
    // the key placeWindow reads.
    profile.writeData(WindowPosKey, placement::ClosingRecord(widgets::HostWindowRect(window)).encode());
}
