/*
 * Keeps an integer id as a dynamic Qt property on any object, with -1 meaning none, and finds the
 * id on a widget or on its nearest parent that carries one.
 */
#include "widgets/control_id.h"

#include <QVariant>
#include <QWidget>

namespace widgets {
namespace {

constexpr const char* ControlIdProperty = "quorvelControlId";

}  // namespace

void SetControlId(QObject& object, int id) { object.setProperty(ControlIdProperty, id); }

int ControlId(const QObject* object) {
    if (!object) return -1;
    const QVariant id = object->property(ControlIdProperty);
    return id.isValid() ? id.toInt() : -1;
}

int EnclosingControlId(const QWidget* widget, const QWidget* stop) {
    for (; widget; widget = widget->parentWidget()) {
        const int id = ControlId(widget);
        if (id != -1) return id;
        // Checked after the id, so the stop widget's own id still counts.
        if (widget == stop) break;
    }
    return -1;
}

}  // namespace widgets
