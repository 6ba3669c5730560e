// Dialog 100, the program's main window: the notebook with the Template, Part and
// Settings pages, the menu commands, and the settings and window position kept in the
// profile when it closes. Nothing but a close request ends it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/ui/dialog_procedure.h"

namespace host::ui {
class Notebook;
}
class ProcessState;

// "Quorvel (Beta 1)".
std::string MainWindowTitle();

class MainWindowProcedure final : public host::ui::DialogProcedure {
public:
    explicit MainWindowProcedure(ProcessState& state);
    ~MainWindowProcedure() override;

    bool initialise(host::ui::HostDialog& window, void* creationParameter) override;
    void command(host::ui::HostDialog& window, int commandId) override;
    void closeRequest(host::ui::HostDialog& window) override;

    // Null until initialisation found control 101.
    host::ui::Notebook* notebook() const { return notebook_; }

private:
    void sizeTabs(host::ui::HostDialog& window);
    void createPages(host::ui::HostDialog& window);
    void placeWindow(host::ui::HostDialog& window);
    void saveToProfile(host::ui::HostDialog& window);

    ProcessState& state_;
    host::ui::Notebook* notebook_ = nullptr;
    // The page dialogs live as long as the window, and so must the procedures behind them.
    std::vector<std::unique_ptr<host::ui::DialogProcedure>> pageProcedures_;
};
