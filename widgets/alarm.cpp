/*
 * Sounds the platform's alarm through QApplication::beep.
 */
#include "widgets/alarm.h"

#include <QApplication>

namespace widgets {

void NoteAlarm() { QApplication::beep(); }

}  // namespace widgets
