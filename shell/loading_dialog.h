// Dialog 200, shown while the template definition file is read. It reads the file only
// once it is on the screen, so that the messages of a bad file appear over it, and then
// ends itself with 0.
#pragma once

#include <string>

#include "host/message_box.h"
#include "widgets/dialog_procedure.h"

class Catalogue;

class LoadingDialogProcedure final : public widgets::DialogProcedure {
public:
    // What the reading found is shown through boxes.
    LoadingDialogProcedure(Catalogue& catalogue, host::MessageBoxService& boxes);

    // The creation parameter is the definition file's path, a const std::string*.
    bool initialise(widgets::HostDialog& dialog, void* creationParameter) override;
    void privateMessage(widgets::HostDialog& dialog) override;

private:
    Catalogue& catalogue_;
    host::MessageBoxService& boxes_;
    std::string definitionPath_;
};

// Runs the loading dialog over the desktop until the file has been read into the catalogue.
void RunLoadingDialog(const std::string& definitionPath, Catalogue& catalogue, host::MessageBoxService& boxes);
