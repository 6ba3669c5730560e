// The box a string takes in a widget's font, measured from the start of the text on
// its baseline: how far it reaches to the right and how high above the baseline.
#pragma once

#include <string_view>

class QWidget;

namespace widgets {

struct TextBox {
    int width = 0;
    int ascent = 0;
};

TextBox MeasureTextBox(const QWidget& widget, std::string_view text);

}  // namespace widgets
