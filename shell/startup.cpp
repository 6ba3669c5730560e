/*
 * Starts and ends the windowed program. RunQuorvel connects to the window system, sets the
 * program's identity and installs the message box service. It then creates the process state,
 * loads the templates behind the loading dialog, creates the help instance and routes help
 * requests from boxes to it, and runs the main window until it closes. Shutdown undoes these steps
 * in a set order, ending with the application and then the state.
 */
#include "shell/startup.h"

#include "messages/message_catalogue.h"
#include "widgets/qt_message_box_service.h"
#include "resources/executable_resources.h"
#include "resources/product.h"
#include "resources/resource_ids.h"
#include "shell/application_identity.h"
#include "shell/loading_dialog.h"
#include "shell/main_window.h"
#include "shell/window_system.h"
#include "state/process_state.h"

namespace {

constexpr const char* HelpWindowTitle = "Quorvel Help";

}  // namespace

void LoadTemplates(ProcessState& state, host::MessageBoxService& boxes) {
    RunLoadingDialog(state.TemplateDefinitionPath, state.TemplateCatalogue, boxes);
}

std::unique_ptr<widgets::HelpInstance> CreateHelpInstance(const std::string& installDirectory,
                                                           const std::string& collectionDirectory) {
    std::optional<host::HelpPanels> panels = host::HelpPanels::FromModule(ExecutableResources(), ResourceId::HelpTable);
    // Without the help table resource there is no help instance.
    if (!panels) return nullptr;
    return widgets::HelpInstance::Create(std::move(*panels), HelpWindowTitle, installDirectory + "/" + HelpFileName,
                                          collectionDirectory);
}

std::unique_ptr<widgets::HostDialog> CreateMainWindow(MainWindowProcedure& procedure) {
    const host::DialogTemplate* dialogTemplate = ExecutableResources().dialog(ResourceId::MainWindow);
    if (!dialogTemplate) return nullptr;
    std::unique_ptr<widgets::HostDialog> window = widgets::HostDialog::Create(*dialogTemplate, procedure);
    // A missing menu resource leaves the window without a menu; the window is still returned.
    if (const host::MenuTemplate* menu = ExecutableResources().menu(ResourceId::MainMenu)) window->attachMenu(*menu);
    return window;
}

void RunMainWindow(ProcessState& state, host::MessageBoxService& boxes) {
    // The procedure is declared before the window, so it is destroyed after it and outlives the
    // window that calls it.
    MainWindowProcedure procedure(state, boxes);
    std::unique_ptr<widgets::HostDialog> window = CreateMainWindow(procedure);
    if (window) window->run();
}

int RunQuorvel(const char* programPath) {
    // QApplication needs its argument count and array to stay valid for its whole life; these
    // locals do, because the application is reset before the function returns. Only the program
    // path is passed on.
    std::string program = programPath ? programPath : "quorvel";
    char* arguments[] = {program.data(), nullptr};
    int argumentCount = 1;
    std::unique_ptr<QApplication> application = ConnectToWindowSystem(argumentCount, arguments);
    SetApplicationIdentity(*application);
    // Start-up owns the boxes: it hands them to what shows them, and installs them for
    // ShowMessage.
    widgets::QtMessageBoxService messageBoxes;
    SetMessageBoxService(&messageBoxes);

    auto state = std::make_unique<ProcessState>();
    // The templates are loaded before the help instance exists and before the main window is
    // created.
    LoadTemplates(*state, messageBoxes);
    state->HelpInstance = CreateHelpInstance(state->InstallDirectory);
    if (widgets::HelpInstance* help = state->HelpInstance.get())
        messageBoxes.setHelp([help](const std::string& keyword) { help->showPage(keyword); });
    RunMainWindow(*state, messageBoxes);

    // Shutdown: the help instance, the message queue, then the rest of the state.
    messageBoxes.setHelp(nullptr);
    state->HelpInstance.reset();
    // The service is uninstalled before the stack object it points to goes out of scope.
    SetMessageBoxService(nullptr);
    application.reset();
    state.reset();
    // The result is 0 however the main window ended.
    return 0;
}
