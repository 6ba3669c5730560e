// Where the main window opens and what is kept of it when it closes, in host screen
// coordinates (origin bottom left, y upwards).
#pragma once

#include <optional>
#include <string>

#include "host/window_model/window_geometry.h"
#include "placement/window_pos_record.h"

namespace placement {

// The stored record's corner whenever any bytes of it were read, used as it is even if
// it lies off the screen; without a record, centred on the screen.
host::WindowPosition OpeningPosition(const std::optional<std::string>& storedRecord, host::ScreenSize screen,
                                     int windowWidth, int windowHeight);

// The record written at close: the frame's corner and size. The host's state flags and
// window handles have no counterpart here and stay 0.
WindowPosRecord ClosingRecord(const host::WindowRect& frame);

}  // namespace placement
