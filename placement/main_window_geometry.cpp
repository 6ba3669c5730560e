#include "placement/main_window_geometry.h"

#include <algorithm>

namespace placement {

namespace {

// The length of the overlap of [from, from + size) and [otherFrom, otherFrom + otherSize).
int Overlap(int from, int size, int otherFrom, int otherSize) {
    const long long start = std::max<long long>(from, otherFrom);
    const long long end = std::min<long long>(static_cast<long long>(from) + size, static_cast<long long>(otherFrom) + otherSize);
    return end > start ? static_cast<int>(end - start) : 0;
}

// How far the frame's centre lies from the screen, squared; 0 when it lies on it.
long long DistanceSquared(const host::WindowRect& frame, const host::WindowRect& screen) {
    const long long x = static_cast<long long>(frame.left) + frame.width / 2;
    const long long y = static_cast<long long>(frame.bottom) + frame.height / 2;
    const long long dx = x < screen.left ? screen.left - x : std::max(0LL, x - (static_cast<long long>(screen.left) + screen.width));
    const long long dy = y < screen.bottom ? screen.bottom - y
                                           : std::max(0LL, y - (static_cast<long long>(screen.bottom) + screen.height));
    return dx * dx + dy * dy;
}

// Along one axis: the start that keeps [start, start + size) within the screen's span, or
// the screen's start when it does not fit (keepEnd: its end, for the top edge).
int KeptWithin(int start, int size, int screenStart, int screenSize, bool keepEnd) {
    if (size > screenSize) return keepEnd ? screenStart + screenSize - size : screenStart;
    return std::clamp(start, screenStart, screenStart + screenSize - size);
}

}  // namespace

bool ShowsEnough(const host::WindowRect& frame, const host::WindowRect& screen) {
    const long long top = static_cast<long long>(frame.bottom) + frame.height;
    const long long titleBarBottom = top - std::min(TitleBarHeight, frame.height);
    const bool titleBarOnScreen =
        top <= static_cast<long long>(screen.bottom) + screen.height && titleBarBottom >= screen.bottom;
    // A window larger than the screen shows enough when it covers half the screen.
    const int across = Overlap(frame.left, frame.width, screen.left, screen.width);
    const int down = Overlap(frame.bottom, frame.height, screen.bottom, screen.height);
    return titleBarOnScreen && 2LL * across >= std::min(frame.width, screen.width) &&
           2LL * down >= std::min(frame.height, screen.height);
}

host::WindowPosition OpeningPosition(const std::optional<std::string>& storedRecord, const Screens& screens,
                                     int windowWidth, int windowHeight) {
    const host::WindowRect primary = screens.empty() ? host::WindowRect{} : screens.front();
    if (!storedRecord || storedRecord->empty()) {
        // Integer halves truncate toward zero, also for a window larger than the screen.
        return {primary.left + (primary.width - windowWidth) / 2, primary.bottom + (primary.height - windowHeight) / 2};
    }
    const WindowPosRecord record = WindowPosRecord::Decode(*storedRecord);
    const host::WindowRect frame{record.x, record.y, windowWidth, windowHeight};
    if (screens.empty()) return {frame.left, frame.bottom};
    for (const host::WindowRect& screen : screens)
        if (ShowsEnough(frame, screen)) return {frame.left, frame.bottom};
    const host::WindowRect* nearest = &screens.front();
    for (const host::WindowRect& screen : screens)
        if (DistanceSquared(frame, screen) < DistanceSquared(frame, *nearest)) nearest = &screen;
    return {KeptWithin(frame.left, frame.width, nearest->left, nearest->width, false),
            KeptWithin(frame.bottom, frame.height, nearest->bottom, nearest->height, true)};
}

WindowPosRecord ClosingRecord(const host::WindowRect& frame) {
    WindowPosRecord record;
    record.x = frame.left;
    record.y = frame.bottom;
    record.width = frame.width;
    record.height = frame.height;
    return record;
}

}  // namespace placement
