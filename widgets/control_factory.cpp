#include "widgets/control_factory.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "widgets/control_id.h"
#include "widgets/dialog_accessibility.h"
#include "widgets/notebook.h"
#include "qt_core/text_conversion.h"

namespace widgets {
namespace {

// Qt 6 reports editingFinished on focus loss only when the text changed; the host
// reports every loss of the focus, and each only once: Qt may take the focus from a field
// twice over while a menu opens.
class FocusLossFilter final : public QObject {
public:
    FocusLossFilter(QObject* parent, std::function<void()> lost) : QObject(parent), lost_(std::move(lost)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            hasFocus_ = true;
        } else if (event->type() == QEvent::FocusOut && hasFocus_) {
            hasFocus_ = false;
            lost_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> lost_;
    bool hasFocus_ = false;
};

Qt::Alignment TextAlignment(const host::ControlTemplate& control, Qt::Alignment vertical) {
    Qt::Alignment alignment = Qt::AlignLeft;
    if (control.hasFlag("center")) alignment = Qt::AlignHCenter;
    if (control.hasFlag("right")) alignment = Qt::AlignRight;
    if (control.hasFlag("vcenter")) vertical = Qt::AlignVCenter;
    if (control.hasFlag("top")) vertical = Qt::AlignTop;
    return alignment | vertical;
}

Qt::FocusPolicy FocusPolicyFor(const host::ControlTemplate& control) {
    return control.hasFlag("tabstop") ? Qt::StrongFocus : Qt::ClickFocus;
}

QRect ToQRect(const host::PixelRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// Entry fields are measured by their text line in the template; a Qt line edit needs
// room for its frame as well, so it grows about the same centre.
QRect TallEnoughAboutCentre(const QRect& rect, int neededHeight) {
    if (rect.height() >= neededHeight) return rect;
    const int top = rect.y() - (neededHeight - rect.height()) / 2;
    return {rect.x(), top, rect.width(), neededHeight};
}

QWidget* CreateStatic(const host::ControlTemplate& control, QWidget& parent) {
    auto* label = new QLabel(&parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(TextAlignment(control, Qt::AlignTop));
    label->setWordWrap(control.hasFlag("wordbreak"));
    label->setText(qt_core::ToQString(control.text));
    return label;
}

QWidget* CreateGroupBox(const host::ControlTemplate& control, QWidget& parent) {
    auto* box = new QGroupBox(qt_core::ToQtMnemonicText(control.text), &parent);
    NameAfterTitle(*box);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QWidget* CreateEntry(const host::ControlTemplate& control, QWidget& parent, const ControlEvents& events) {
    auto* entry = new QLineEdit(&parent);
    entry->setFrame(control.hasFlag("margin"));
    entry->setAlignment(TextAlignment(control, Qt::AlignVCenter));
    entry->setFocusPolicy(FocusPolicyFor(control));
    entry->setText(qt_core::ToQString(control.text));
    const int id = control.id;
    entry->installEventFilter(new FocusLossFilter(entry, [events, id] { events.notify(id, Notification::LostFocus); }));
    QObject::connect(entry, &QLineEdit::textChanged, entry,
                     [events, id] { events.notify(id, Notification::TextChanged); });
    return entry;
}

QWidget* CreatePushButton(const host::ControlTemplate& control, QWidget& parent, const ControlEvents& events) {
    auto* button = new QPushButton(qt_core::ToQtMnemonicText(control.text), &parent);
    button->setDefault(control.hasFlag("default"));
    const int id = control.id;
    if (control.hasFlag("help")) {
        // Clicking must leave the focus where it is: help is about the focused control.
        button->setFocusPolicy(control.hasFlag("tabstop") ? Qt::TabFocus : Qt::NoFocus);
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, button, [events] { events.help(); });
    } else {
        button->setFocusPolicy(FocusPolicyFor(control));
        QObject::connect(button, &QPushButton::clicked, button, [events, id] { events.command(id); });
    }
    return button;
}

QWidget* CreateRadioButton(const host::ControlTemplate& control, QWidget& parent, const ControlEvents& events) {
    auto* button = new QRadioButton(qt_core::ToQtMnemonicText(control.text), &parent);
    button->setFocusPolicy(FocusPolicyFor(control));
    const int id = control.id;
    // clicked comes from the user only; setChecked by the program stays silent.
    QObject::connect(button, &QRadioButton::clicked, button, [events, id] { events.notify(id, Notification::Clicked); });
    return button;
}

QWidget* CreateComboBox(const host::ControlTemplate& control, QWidget& parent, const ControlEvents& events) {
    auto* combo = new QComboBox(&parent);
    combo->setFocusPolicy(FocusPolicyFor(control));
    combo->setEditable(!control.hasFlag("dropdownlist"));
    const int id = control.id;
    if (combo->isEditable()) {
        // Typed text is the user's: no completion from the list, and Return adds nothing to it.
        combo->setCompleter(nullptr);
        combo->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(combo, &QComboBox::editTextChanged, combo,
                         [events, id] { events.notify(id, Notification::TextChanged); });
    }
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                     [events, id] { events.notify(id, Notification::SelectionChanged); });
    return combo;
}

QWidget* CreateListBox(const host::ControlTemplate& control, QWidget& parent, const ControlEvents& events) {
    auto* list = new QListWidget(&parent);
    list->setFocusPolicy(FocusPolicyFor(control));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    const int id = control.id;
    // Selection, not the current item: focus alone moves the current item.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list,
                     [events, id] { events.notify(id, Notification::SelectionChanged); });
    return list;
}

// The template gives a combo box the room of its open list; the closed box sits at the
// top of that room and the list shows as many items as fit in the rest.
QRect PlaceComboBox(QComboBox& combo, const QRect& rect) {
    const int boxHeight = combo.sizeHint().height();
    const int itemHeight = std::max(1, combo.fontMetrics().height());
    combo.setMaxVisibleItems(std::max(1, (rect.height() - boxHeight) / itemHeight));
    return {rect.x(), rect.y(), rect.width(), boxHeight};
}

}  // namespace

QWidget* CreateControl(const host::ControlTemplate& control, const host::PixelRect& pixels, QWidget& parent,
                       const ControlEvents& events) {
    QRect rect = ToQRect(pixels);
    QWidget* widget = nullptr;
    if (control.kind == "STATIC") {
        widget = CreateStatic(control, parent);
    } else if (control.kind == "GROUPBOX") {
        widget = CreateGroupBox(control, parent);
    } else if (control.kind == "ENTRY") {
        widget = CreateEntry(control, parent, events);
        rect = TallEnoughAboutCentre(rect, widget->sizeHint().height());
    } else if (control.kind == "PUSHBUTTON") {
        widget = CreatePushButton(control, parent, events);
    } else if (control.kind == "RADIOBUTTON") {
        widget = CreateRadioButton(control, parent, events);
    } else if (control.kind == "COMBOBOX") {
        auto* combo = static_cast<QComboBox*>(CreateComboBox(control, parent, events));
        rect = PlaceComboBox(*combo, rect);
        widget = combo;
    } else if (control.kind == "LISTBOX") {
        widget = CreateListBox(control, parent, events);
    } else if (control.kind == "NOTEBOOK") {
        widget = new Notebook(control.flags, &parent);
        widget->setFocusPolicy(FocusPolicyFor(control));
    }
    if (!widget) return nullptr;
    if (control.id != -1) SetControlId(*widget, control.id);
    // Controls show with their dialog; templates often leave out "visible" on them.
    widget->setGeometry(rect);
    return widget;
}

}  // namespace widgets
