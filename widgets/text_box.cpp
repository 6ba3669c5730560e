/*
 * Measures a string in a widget's current font.
 */
#include "widgets/text_box.h"

#include <QFontMetrics>
#include <QWidget>

#include "qt_core/text_conversion.h"

namespace widgets {

TextBox MeasureTextBox(const QWidget& widget, std::string_view text) {
    const QFontMetrics metrics = widget.fontMetrics();
    // The ascent is the font's, not the string's, so every text gets the same height.
    return {metrics.horizontalAdvance(qt_core::ToQString(text)), metrics.ascent()};
}

}  // namespace widgets
