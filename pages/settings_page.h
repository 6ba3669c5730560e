// The notebook's third page: author, company, year(s), compiler and directories. It
// loads the profile's values when it is created and stores every edit in the symbol
// table; the main window writes them back to the profile when it closes.
#pragma once

#include "host/object_model.h"
#include "widgets/dialog_procedure.h"

class ProcessState;

class SettingsPage final : public widgets::DialogProcedure {
public:
    explicit SettingsPage(ProcessState& state) : state_(state) {}

    bool initialise(widgets::HostDialog& dialog, void* creationParameter) override;
    void control(widgets::HostDialog& dialog, int controlId, widgets::Notification notification) override;

    // The page's own environment record, passed with every symbol it stores.
    const host::Environment& environment() const { return environment_; }

private:
    ProcessState& state_;
    // Lives as long as the page, which lives as long as the main window.
    host::Environment environment_;
};
