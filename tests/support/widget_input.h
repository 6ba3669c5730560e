// Driving widgets in tests.
#pragma once

#include <QString>

class QWidget;

namespace testing_support {

// Shows the window and waits until it is the active window, so that focus events flow
// (the offscreen platform sends none to an inactive window).
bool ShowAndActivate(QWidget& window);

// Gives the widget the focus and waits until it has it.
bool FocusOn(QWidget& widget);

// Types any text: QTest::keyClicks handles ASCII only, so other characters go one key
// event each.
void TypeText(QWidget& widget, const QString& text);

}  // namespace testing_support
