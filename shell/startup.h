// Start-up and shutdown in steps, so that tests can take them one by one with an
// installation folder of their own (InstallDirectory set beforehand).
#pragma once

#include <memory>
#include <string>

#include "host/ui/help_instance.h"
#include "host/ui/host_dialog.h"

class Catalogue;
class MainWindowProcedure;

// Reads InstallDirectory's definition file into the catalogue while the loading dialog
// is shown, creating the file when it is missing.
void LoadTemplates(Catalogue& catalogue);

// The help instance for the help table and InstallDirectory's help file; null when the
// file is missing or not a help file.
std::unique_ptr<host::ui::HelpInstance> CreateHelpInstance(const std::string& installDirectory,
                                                           const std::string& collectionDirectory = {});

// The main window, initialised by the procedure (which must outlive it), with its menu
// bar attached afterwards. Null when the program carries no dialog 100.
std::unique_ptr<host::ui::HostDialog> CreateMainWindow(MainWindowProcedure& procedure);

// Creates the main window and runs it until it is closed.
void RunMainWindow();

// The whole program, from connecting to the window system to its end. It takes no
// arguments, so Qt sees the program's path alone. Answers the exit status, always 0.
int RunQuorvel(const char* programPath);
