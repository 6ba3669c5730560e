/*
 * Sounds the alarm with Qt's application beep; the function takes nothing and reports nothing.
 */
#include "host/ui/alarm.h"

#include <QApplication>

namespace host::ui {

void NoteAlarm() { QApplication::beep(); }

}  // namespace host::ui
