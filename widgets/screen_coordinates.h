// The one conversion between host screen coordinates (origin bottom-left, y upwards,
// a window placed by its lower-left corner) and Qt's (origin top-left, y downwards).
// The desktop is the primary screen; windows are measured by their frame.
#pragma once

#include <QRect>

#include <vector>

#include "host/window_model/window_geometry.h"

class QWidget;

namespace widgets {

// Pure conversions, given the screen's rectangle in Qt's coordinates.
host::WindowRect ToHostRect(const QRect& qtRect, const QRect& screen);
QPoint ToQtTopLeft(host::WindowPosition position, int height, const QRect& screen);

QRect DesktopGeometry();
host::ScreenSize DesktopSize();
host::WindowRect DesktopRect();
// Every screen's rectangle in host coordinates, the primary screen first.
std::vector<host::WindowRect> ScreenRects();

// A top-level window's frame in host coordinates.
host::WindowRect HostWindowRect(const QWidget& window);

// Moves a top-level window's frame so that its lower-left corner is at the position;
// its size does not change.
void MoveWindowTo(QWidget& window, host::WindowPosition position);

}  // namespace widgets
