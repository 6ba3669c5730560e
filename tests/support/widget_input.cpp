/*
 * Drives Qt widgets through QTest as a user would, each step waiting on the event loop for its
 * visible effect and reporting whether it came. FillIn builds on FocusOn and TypeText;
 * PickFromList opens a combo box's popup and clicks in its view.
 */
#include "support/widget_input.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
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
        // Below 0x80 the character is ASCII, which keyClicks handles; any other goes as a press
        // and a release carrying it as text, with no key code.
        if (c.unicode() < 0x80) {
            QTest::keyClicks(&widget, QString(c));
        } else {
            QTest::sendKeyEvent(QTest::KeyAction::Press, &widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::KeyAction::Release, &widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

bool FillIn(QLineEdit& field, const QString& text) {
    if (!FocusOn(field)) return false;
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Delete);
    TypeText(field, text);
    QTest::keyClick(&field, Qt::Key_Tab);
    return !field.hasFocus();
}

bool PickFromList(QComboBox& list, int index) {
    list.showPopup();
    QAbstractItemView* view = list.view();
    if (!QTest::qWaitForWindowExposed(view->window())) return false;
    const QModelIndex entry = view->model()->index(index, 0);
    // Scrolling first puts the entry's visual rectangle inside the viewport before its centre is
    // clicked.
    view->scrollTo(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    return QTest::qWaitFor([view] { return !view->window()->isVisible(); });
}

}  // namespace testing_support
