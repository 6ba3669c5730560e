// Where the main window opens and what is kept of it when it closes, in host screen
// coordinates (origin bottom left, y upwards).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/window_model/window_geometry.h"
#include "placement/window_pos_record.h"

namespace placement {

// The screens as the window system has them, in host coordinates; the first is the
// primary screen, whose lower-left corner is the origin.
using Screens = std::vector<host::WindowRect>;

// How much of a window must show for it to be left where it was: its title bar (the top
// TitleBarHeight pixels of its frame) whole, and at least half its width and half its
// height, all on one screen.
inline constexpr int TitleBarHeight = 32;
bool ShowsEnough(const host::WindowRect& frame, const host::WindowRect& screen);

// The stored record's corner whenever any bytes of it were read and the window shows
// enough there on some screen; otherwise the nearest screen takes it, wholly on it where it
// fits (its top-left corner on the screen where not). Without a record, centred on the
// primary screen. The record itself is never changed here.
host::WindowPosition OpeningPosition(const std::optional<std::string>& storedRecord, const Screens& screens,
                                     int windowWidth, int windowHeight);

// The record written at close: the frame's corner and size. The host's state flags and
// window handles have no counterpart here and stay 0.
WindowPosRecord ClosingRecord(const host::WindowRect& frame);

}  // namespace placement
