// The frame words of a dialog template, read once into plain flags.
#pragma once

#include <string>
#include <vector>

namespace host {

struct FrameStyle {
    bool titleBar = false;
    bool systemMenu = false;
    bool minimizeButton = false;
    bool maximizeButton = false;
    bool sizeBorder = false;
    bool dialogBorder = false;
    bool border = false;
    bool visible = false;

    // Unknown words are ignored.
    static FrameStyle FromWords(const std::vector<std::string>& words);
    bool hasAnyBorder() const { return titleBar || sizeBorder || dialogBorder || border; }
};

}  // namespace host
