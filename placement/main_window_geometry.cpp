#include "placement/main_window_geometry.h"

namespace placement {

host::WindowPosition OpeningPosition(const std::optional<std::string>& storedRecord, host::ScreenSize screen,
                                     int windowWidth, int windowHeight) {
    if (storedRecord && !storedRecord->empty()) {
        const WindowPosRecord record = WindowPosRecord::Decode(*storedRecord);
        return {record.x, record.y};
    }
    // Integer halves truncate toward zero, also for a window larger than the screen.
    return {(screen.width - windowWidth) / 2, (screen.height - windowHeight) / 2};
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
