// The host's operations on a dialog's controls, found by id.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "widgets/dialog_accessibility.h"
#include "widgets/host_dialog.h"
#include "widgets/notebook.h"
#include "qt_core/text_conversion.h"

namespace widgets {

// An unknown id gives null, which every accessor and operation below then treats as no control.
QWidget* HostDialog::control(int controlId) const {
    auto it = controls_.find(controlId);
    return it == controls_.end() ? nullptr : it->second;
}

// Each accessor gives null when the id is unknown or its widget is of another class, because
// qobject_cast gives null for both.
QLineEdit* HostDialog::entryField(int controlId) const { return qobject_cast<QLineEdit*>(control(controlId)); }
QComboBox* HostDialog::comboBox(int controlId) const { return qobject_cast<QComboBox*>(control(controlId)); }
QListWidget* HostDialog::listBox(int controlId) const { return qobject_cast<QListWidget*>(control(controlId)); }
QRadioButton* HostDialog::radioButton(int controlId) const { return qobject_cast<QRadioButton*>(control(controlId)); }
QPushButton* HostDialog::pushButton(int controlId) const { return qobject_cast<QPushButton*>(control(controlId)); }
QLabel* HostDialog::staticText(int controlId) const { return qobject_cast<QLabel*>(control(controlId)); }
Notebook* HostDialog::notebook(int controlId) const { return qobject_cast<Notebook*>(control(controlId)); }

// Chooses by widget class in this order: entry text, combo box current text, label text, button
// text, group box title. Any other widget or an unknown id gives an empty text, and every result
// is cut to maxCharacters.
std::string HostDialog::itemText(int controlId, std::size_t maxCharacters) const {
    QWidget* widget = control(controlId);
    QString text;
    if (auto* entry = qobject_cast<QLineEdit*>(widget)) {
        text = entry->text();
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        text = combo->currentText();
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        // A label with a buddy holds a mnemonic text.
        text = label->buddy() ? qt_core::ToQString(qt_core::FromQtMnemonicText(label->text())) : label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // Buttons always show mnemonic text, so it is turned back into the host's form before it
        // is cut.
        return qt_core::CutToCharacters(qt_core::ToQString(qt_core::FromQtMnemonicText(button->text())), maxCharacters);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        return qt_core::CutToCharacters(qt_core::ToQString(qt_core::FromQtMnemonicText(group->title())), maxCharacters);
    }
    return qt_core::CutToCharacters(text, maxCharacters);
}

// Mirrors itemText. A non-editable combo box keeps its text, and an unknown id or another kind of
// widget changes nothing.
void HostDialog::setItemText(int controlId, std::string_view text) {
    QWidget* widget = control(controlId);
    if (auto* entry = qobject_cast<QLineEdit*>(widget)) {
        entry->setText(qt_core::ToQString(text));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (combo->isEditable()) combo->setEditText(qt_core::ToQString(text));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->buddy()) {
            // Only a label that names a control keeps the mnemonic form, and RenameBuddy then
            // passes the new text on as the control's accessible name.
            label->setText(qt_core::ToQtMnemonicText(text));
            RenameBuddy(*label);
        } else {
            label->setText(qt_core::ToQString(text));
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(qt_core::ToQtMnemonicText(text));
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(qt_core::ToQtMnemonicText(text));
        // Keeps the box's accessible name equal to its new shown title.
        NameAfterTitle(*group);
    }
}

// For a combo box, its inner line edit takes the limit. A non-editable combo box has no line edit,
// so nothing is limited then.
void HostDialog::setTextLimit(int controlId, int characters) {
    QLineEdit* entry = entryField(controlId);
    if (QComboBox* combo = comboBox(controlId)) entry = combo->lineEdit();
    if (entry) entry->setMaxLength(characters);
}

// Items are always appended, so the returned index is the last one. Gives -1 when the id names
// neither a list box nor a combo box.
int HostDialog::insertItem(int controlId, std::string_view text) {
    if (QListWidget* list = listBox(controlId)) {
        list->addItem(qt_core::ToQString(text));
        return list->count() - 1;
    }
    QComboBox* combo = comboBox(controlId);
    if (!combo) return -1;
    // Qt selects the first item added to an empty box; the host selects nothing.
    const QSignalBlocker silence(combo);
    // Saved before adding so that an unselected box can be put back. For example, an empty
    // editable box showing typed "abc" has its new first item selected by Qt, and then index -1
    // and "abc" are restored, all with signals blocked.
    const int selected = combo->currentIndex();
    const QString entryText = combo->currentText();
    combo->addItem(qt_core::ToQString(text));
    if (selected == -1) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable()) combo->setEditText(entryText);
    }
    return combo->count() - 1;
}

// Out-of-range indexes, negatives included, change nothing and send nothing. The change is made
// with signals blocked, and one SelectionChanged is then sent directly.
void HostDialog::selectItem(int controlId, int index) {
    if (QListWidget* list = listBox(controlId)) {
        if (index < 0 || index >= list->count()) return;
        {
            const QSignalBlocker silence(list);
            list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        }
        notify(controlId, Notification::SelectionChanged);
        return;
    }
    QComboBox* combo = comboBox(controlId);
    if (!combo || index < 0 || index >= combo->count()) return;
    // Compared after the change, so an editable box whose shown text became different also reports
    // TextChanged, after SelectionChanged.
    const QString entryText = combo->currentText();
    {
        const QSignalBlocker silence(combo);
        combo->setCurrentIndex(index);
    }
    notify(controlId, Notification::SelectionChanged);
    if (combo->isEditable() && combo->currentText() != entryText) notify(controlId, Notification::TextChanged);
}

// For a list box, this is the lowest selected row, found by scanning every selected row. Gives -1
// when nothing is selected or the id names neither kind of box.
int HostDialog::selectedItem(int controlId) const {
    if (const QListWidget* list = listBox(controlId)) {
        int first = -1;
        for (const QModelIndex& selected : list->selectionModel()->selectedRows()) {
            if (first == -1 || selected.row() < first) first = selected.row();
        }
        return first;
    }
    if (const QComboBox* combo = comboBox(controlId)) return combo->currentIndex();
    return -1;
}

// Gives 0 for an unknown id or for a control that holds no items.
int HostDialog::itemCount(int controlId) const {
    if (const QListWidget* list = listBox(controlId)) return list->count();
    if (const QComboBox* combo = comboBox(controlId)) return combo->count();
    return 0;
}

// Acts on radio buttons only; other controls and unknown ids are ignored.
void HostDialog::setChecked(int controlId, bool checked) {
    QRadioButton* radio = radioButton(controlId);
    if (!radio) return;
    // An exclusive group refuses to clear its checked button; the host lets the program do it.
    QButtonGroup* group = radio->group();
    const bool exclusive = group && group->exclusive();
    // Exclusivity is lifted only around the unchecking call and restored at once, so afterwards
    // the group may have no checked button.
    if (exclusive && !checked) group->setExclusive(false);
    radio->setChecked(checked);
    if (exclusive && !checked) group->setExclusive(true);
}

bool HostDialog::isChecked(int controlId) const {
    const QRadioButton* radio = radioButton(controlId);
    return radio && radio->isChecked();
}

}  // namespace widgets
