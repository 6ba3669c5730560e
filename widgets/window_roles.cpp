#include "widgets/window_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace widgets {
namespace {

// The role follows the window's type as it is when asked, not when first asked: a dialog
// gets its type after it was made, and the interface is kept for the widget's life.
class WindowAccessible final : public QAccessibleWidget {
public:
    WindowAccessible(QWidget* widget, QAccessible::Role otherwise)
        : QAccessibleWidget(widget, otherwise), otherwise_(otherwise) {}

    QAccessible::Role role() const override {
        const QWidget* shown = widget();
        // A dialog made a page of a notebook is part of the window it sits in.
        if (!shown->isWindow()) return QAccessible::Pane;
        return shown->windowType() == Qt::Window ? QAccessible::Window : otherwise_;
    }

private:
    QAccessible::Role otherwise_;
};

QAccessibleInterface* WindowRoles(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (className == QLatin1String("widgets::HostDialog")) return new WindowAccessible(widget, QAccessible::Dialog);
    if (className == QLatin1String("widgets::HelpWindow")) return new WindowAccessible(widget, QAccessible::Client);
    return nullptr;
}

}  // namespace

void InstallWindowRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(WindowRoles);
        return true;
    }();
    (void)installed;
}

}  // namespace widgets
