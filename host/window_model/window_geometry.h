// Window geometry in the host's screen coordinates: pixels, origin at the bottom-left of
// the screen, y upwards. A window's position is that of its lower-left corner.
#pragma once

namespace host {

struct WindowPosition {
    int left = 0;
    int bottom = 0;
    bool operator==(const WindowPosition&) const = default;
};

struct WindowRect {
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect&) const = default;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

}  // namespace host
