// Dialog units to pixels. A dialog unit is a quarter of the font's average character
// width across and an eighth of its height down. Templates measure y upwards from the
// dialog's bottom edge; the pixel rectangles here measure it downwards from the top.
#pragma once

namespace host {

struct DialogUnitScale {
    int averageCharWidth = 0;
    int charHeight = 0;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

int DialogUnitsToPixelsX(int units, DialogUnitScale scale);
int DialogUnitsToPixelsY(int units, DialogUnitScale scale);

// The rectangle of a control placed at (x, y) with size (cx, cy) inside a dialog that is
// dialogCy units high. Edges are converted, not sizes, so controls that touch in dialog
// units still touch in pixels.
PixelRect ControlPixelRect(int x, int y, int cx, int cy, int dialogCy, DialogUnitScale scale);

}  // namespace host
