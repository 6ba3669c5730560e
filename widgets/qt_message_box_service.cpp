#include "widgets/qt_message_box_service.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include "qt_core/text_conversion.h"

namespace widgets {
namespace {

// The most of the screen's height a box's text may take before it scrolls, so that the
// box and its OK button stay on the screen however many files failed.
int TextRoom(const QWidget* near) {
    const QScreen* screen = near ? near->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() * 3 / 5 : 480;
}

void LetALongTextScroll(QMessageBox& box, int room) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label || !box.layout() || label->sizeHint().height() <= room) return;
    auto* scroller = new QScrollArea(&box);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Announced as the box's text, and reachable with Tab to scroll by keys.
    scroller->setAccessibleName(label->text().section(QLatin1Char('\n'), 0, 0));
    delete box.layout()->replaceWidget(label, scroller);
    scroller->setWidget(label);
    scroller->setFixedHeight(room);
    scroller->setMinimumWidth(label->sizeHint().width() + scroller->verticalScrollBar()->sizeHint().width());
}

}  // namespace

int QtMessageBoxService::show(const host::MessageBoxRequest& request) {
    const QMessageBox::Icon icon =
        request.style.icon == host::MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information;
    auto* owner = static_cast<QWidget*>(request.owner);
    QMessageBox box(icon, qt_core::ToQString(request.title), qt_core::ToQString(request.text), QMessageBox::Ok,
                    owner ? owner->window() : nullptr);
    box.setTextFormat(Qt::PlainText);  // texts are literal; never read them as markup
    // A box with an owner blocks only the owner's window, so help stays usable beside it.
    box.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    LetALongTextScroll(box, TextRoom(owner));
    box.exec();
    return host::MessageBoxButtonOk;
}

}  // namespace widgets
