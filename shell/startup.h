// Start-up and shutdown in steps, so that tests can take them one by one with a process
// state and an installation folder of their own.
#pragma once

#include <memory>
#include <string>

#include "host/message_box.h"
#include "widgets/help_instance.h"
#include "widgets/host_dialog.h"

class MainWindowProcedure;
class ProcessState;

// Reads the state's definition file into its catalogue while the loading dialog is
// shown, creating the file when it is missing, and shows what the reading found in boxes.
void LoadTemplates(ProcessState& state, host::MessageBoxService& boxes);

// The help instance for the help table and InstallDirectory's help file; null when the
// file is missing or not a help file.
std::unique_ptr<widgets::HelpInstance> CreateHelpInstance(const std::string& installDirectory,
                                                           const std::string& collectionDirectory = {});

// The main window, initialised by the procedure (which must outlive it), with its menu
// bar attached afterwards. Null when the program carries no dialog 100.
std::unique_ptr<widgets::HostDialog> CreateMainWindow(MainWindowProcedure& procedure);

// Creates the main window on the state and runs it until it is closed; its commands show
// their boxes through boxes.
void RunMainWindow(ProcessState& state, host::MessageBoxService& boxes);

// The whole program, from connecting to the window system to its end. It takes no
// arguments, so Qt sees the program's path alone. Answers the exit status, always 0.
int RunQuorvel(const char* programPath);
