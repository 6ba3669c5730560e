// What assistive technology is told a window is. Qt calls every dialog a dialog, by its
// class; a window of its own (no owner, a task-list entry: the main window, the help
// window) is told as a frame instead, an owned one stays a dialog, and one shown inside
// another window (a notebook page) is a panel of it.
#pragma once

namespace widgets {

// Once per process; later calls do nothing. Before the first window is asked about.
void InstallWindowRoles();

}  // namespace widgets
