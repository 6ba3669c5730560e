/*
 * Turns Qt rectangles into host coordinates measured from the primary screen's bottom-left corner,
 * and back again.
 */
#include "widgets/screen_coordinates.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace widgets {

host::WindowRect ToHostRect(const QRect& qtRect, const QRect& screen) {
    const int screenBottom = screen.y() + screen.height();
    // Example: screen (0,0,1920,1080) and rectangle (100,200,300,400) give bottom 480, since 1080
    // - (200 + 400) = 480.
    return {qtRect.x() - screen.x(), screenBottom - (qtRect.y() + qtRect.height()), qtRect.width(), qtRect.height()};
}

QPoint ToQtTopLeft(host::WindowPosition position, int height, const QRect& screen) {
    const int screenBottom = screen.y() + screen.height();
    // This inverts ToHostRect: left 100, bottom 480 and height 400 give y = 1080 - 480 - 400 =
    // 200.
    return {screen.x() + position.left, screenBottom - position.bottom - height};
}

QRect DesktopGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the rectangle is empty, so the desktop size is 0 by 0.
    return screen ? screen->geometry() : QRect();
}

host::ScreenSize DesktopSize() {
    const QRect desktop = DesktopGeometry();
    return {desktop.width(), desktop.height()};
}

host::WindowRect DesktopRect() {
    const host::ScreenSize size = DesktopSize();
    // The desktop is its own origin, so its host rectangle always starts at 0,0.
    return {0, 0, size.width, size.height};
}

std::vector<host::WindowRect> ScreenRects() {
    std::vector<host::WindowRect> rects;
    const QRect desktop = DesktopGeometry();
    if (const QScreen* primary = QGuiApplication::primaryScreen()) rects.push_back(ToHostRect(primary->geometry(), desktop));
    // The primary screen was already added, so it is skipped here; a screen left of or below it
    // gets a negative left or bottom.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) rects.push_back(ToHostRect(screen->geometry(), desktop));
    return rects;
}

host::WindowRect HostWindowRect(const QWidget& window) { return ToHostRect(window.frameGeometry(), DesktopGeometry()); }

void MoveWindowTo(QWidget& window, host::WindowPosition position) {
    // The frame's height is used so that the frame's lower-left corner lands on the position.
    window.move(ToQtTopLeft(position, window.frameGeometry().height(), DesktopGeometry()));
}

}  // namespace widgets
