#include "support/widget_input.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace testing_support {

bool ShowAndActivate(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

bool FocusOn(QWidget& widget) {
    widget.setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([&widget] { return widget.hasFocus(); });
}

void TypeText(QWidget& widget, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(&widget, QString(c));
        } else {
            QTest::sendKeyEvent(QTest::KeyAction::Press, &widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::KeyAction::Release, &widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

}  // namespace testing_support
