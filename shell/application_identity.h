// How the window system knows the program: its name, its desktop entry and its icon.
#pragma once

class QApplication;

void SetApplicationIdentity(QApplication& application);
