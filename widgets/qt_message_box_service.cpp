#include "widgets/qt_message_box_service.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QWidget>

#include <vector>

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
    const QMessageBox::Icon icon = request.style.icon == host::MessageIcon::Error      ? QMessageBox::Critical
                                   : request.style.icon == host::MessageIcon::Question ? QMessageBox::Question
                                                                                       : QMessageBox::Information;
    auto* owner = static_cast<QWidget*>(request.owner);
    QMessageBox box(icon, qt_core::ToQString(request.title), qt_core::ToQString(request.text),
                    request.choices.empty() ? QMessageBox::Ok : QMessageBox::NoButton, owner ? owner->window() : nullptr);
    box.setTextFormat(Qt::PlainText);  // texts are literal; never read them as markup
    std::vector<QPushButton*> buttons;
    for (const std::string& choice : request.choices) {
        // Roles only order the buttons as the desktop does; the answer is the button itself.
        const QMessageBox::ButtonRole role = buttons.empty() ? QMessageBox::AcceptRole
                                             : &choice == &request.choices.back() ? QMessageBox::RejectRole
                                                                                   : QMessageBox::DestructiveRole;
        QPushButton* button = box.addButton(qt_core::ToQString(choice), role);
        button->setAccessibleName(QString(qt_core::ToQString(choice)).remove(QLatin1Char('&')));
        buttons.push_back(button);
    }
    if (!buttons.empty()) {
        box.setDefaultButton(buttons.front());
        box.setEscapeButton(buttons.back());
    }
    // A box with an owner blocks only the owner's window, so help stays usable beside it.
    box.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    LetALongTextScroll(box, TextRoom(owner));
    if (help_ && !request.helpKeyword.empty()) {
        auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), &box);
        helpKey->setContext(Qt::WindowShortcut);
        QObject::connect(helpKey, &QShortcut::activated, &box,
                         [help = help_, keyword = request.helpKeyword] { help(keyword); });
    }
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return static_cast<int>(i + 1);
    return buttons.empty() ? host::MessageBoxButtonOk : static_cast<int>(buttons.size());
}

}  // namespace widgets
