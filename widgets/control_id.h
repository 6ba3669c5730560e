// The host id of a control (or menu action) is kept on the Qt object itself.
#pragma once

class QObject;
class QWidget;

namespace widgets {

void SetControlId(QObject& object, int id);
// -1 when the object carries no id.
int ControlId(const QObject* object);
// The id of the widget or of the nearest of its parents that has one, looking no
// further than the stop widget; -1 when none has.
int EnclosingControlId(const QWidget* widget, const QWidget* stop);

}  // namespace widgets
