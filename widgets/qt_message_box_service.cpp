#include "widgets/qt_message_box_service.h"

#include <QMessageBox>
#include <QWidget>

#include "qt_core/text_conversion.h"

namespace widgets {

int QtMessageBoxService::show(const host::MessageBoxRequest& request) {
    const QMessageBox::Icon icon =
        request.style.icon == host::MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information;
    auto* owner = static_cast<QWidget*>(request.owner);
    QMessageBox box(icon, qt_core::ToQString(request.title), qt_core::ToQString(request.text), QMessageBox::Ok,
                    owner ? owner->window() : nullptr);
    box.setTextFormat(Qt::PlainText);  // texts are literal; never read them as markup
    // A box with an owner blocks only the owner's window, so help stays usable beside it.
    box.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    box.exec();
    return host::MessageBoxButtonOk;
}

}  // namespace widgets
