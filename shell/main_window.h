// Dialog 100, the program's main window: the notebook with the Template, Part and
// Settings pages, the menu commands, and the settings and window position kept in the
// profile when it closes. Nothing but a close request ends it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/message_box.h"
#include "widgets/dialog_procedure.h"

namespace widgets {
class Notebook;
}
class ProcessState;

// "Quorvel (Beta 1)".
std::string MainWindowTitle();

class MainWindowProcedure final : public widgets::DialogProcedure {
public:
    // The commands show their boxes through boxes.
    MainWindowProcedure(ProcessState& state, host::MessageBoxService& boxes);
    ~MainWindowProcedure() override;

    bool initialise(widgets::HostDialog& window, void* creationParameter) override;
    void command(widgets::HostDialog& window, int commandId) override;
    void closeRequest(widgets::HostDialog& window) override;

    // Null until initialisation found control 101.
    widgets::Notebook* notebook() const { return notebook_; }

private:
    void sizeTabs(widgets::HostDialog& window);
    void createPages(widgets::HostDialog& window);
    void placeWindow(widgets::HostDialog& window);
    void saveToProfile(widgets::HostDialog& window);
    // The page and field a refused Generate's message is about, with the focus.
    void showRefusedField(std::uint16_t messageId);

    ProcessState& state_;
    host::MessageBoxService& boxes_;
    widgets::Notebook* notebook_ = nullptr;
    // The page dialogs live as long as the window, and so must the procedures behind them.
    std::vector<std::unique_ptr<widgets::DialogProcedure>> pageProcedures_;
};
