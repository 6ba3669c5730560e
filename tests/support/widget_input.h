// Driving widgets in tests.
#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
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

// Fills the field as a user does: into it, the old text selected and deleted, the new
// typed, and Tab to leave it. Answers whether the field took the focus and then lost it.
bool FillIn(QLineEdit& field, const QString& text);

// Picks an entry as a user does: opens the list and clicks the entry. Answers whether
// the list opened and closed again.
bool PickFromList(QComboBox& list, int index);

}  // namespace testing_support
