// Connecting to the window system is creating the QApplication. Qt stops the whole
// process when no platform plugin can open its display; here that ends instead with one
// line on standard error saying why, the bell, and exit status 0.
#pragma once

#include <QApplication>

#include <memory>
#include <string>

// argc must outlive the application. When no display can be opened this does not
// return: the process ends there, with status 0.
std::unique_ptr<QApplication> ConnectToWindowSystem(int& argc, char** argv);

// The line written when the window system cannot be reached, bell included.
std::string NoWindowSystemLine(const std::string& reason);
