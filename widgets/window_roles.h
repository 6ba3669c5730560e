// What assistive technology is told a window is. Qt calls every dialog a dialog, by its
// class; a window of its own (no owner, a task-list entry: the main window, the help
// window) is told as a frame instead, and an owned one stays a dialog.
#pragma once

namespace widgets {

// Once per process; later calls do nothing. Before the first window is asked about.
void InstallWindowRoles();

}  // namespace widgets
