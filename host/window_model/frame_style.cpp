/*
 * Reads a dialog template's frame words into flags. Each flag is set when its word appears
 * anywhere in the list, so order and repeats do not matter.
 */
#include "host/window_model/frame_style.h"

#include <algorithm>

namespace host {

FrameStyle FrameStyle::FromWords(const std::vector<std::string>& words) {
    auto has = [&words](const char* word) { return std::find(words.begin(), words.end(), word) != words.end(); };
    FrameStyle style;
    style.titleBar = has("titlebar");
    style.systemMenu = has("sysmenu");
    style.minimizeButton = has("minbutton");
    style.maximizeButton = has("maxbutton");
    style.sizeBorder = has("sizeborder");
    style.dialogBorder = has("dlgborder");
    style.border = has("border");
    style.visible = has("visible");
    return style;
}

}  // namespace host
