/*
 * Measures text in the widget's own font. The width is the horizontal advance, and the height is
 * only the ascent, without descent or leading.
 */
#include "host/ui/text_box.h"

#include <QFontMetrics>
#include <QWidget>

#include "host/qt_core/text_conversion.h"

namespace host::ui {

TextBox MeasureTextBox(const QWidget& widget, std::string_view text) {
    const QFontMetrics metrics = widget.fontMetrics();
    return {metrics.horizontalAdvance(ToQString(text)), metrics.ascent()};
}

}  // namespace host::ui
