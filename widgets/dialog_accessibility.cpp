#include "widgets/dialog_accessibility.h"

#include <QGroupBox>
#include <QLabel>

#include "qt_core/text_conversion.h"

namespace widgets {
namespace {

// Kinds whose widget shows no text that could name it.
bool NeedsLabel(const host::ControlTemplate& control) {
    return control.kind == "ENTRY" || control.kind == "COMBOBOX" || control.kind == "LISTBOX";
}

// Template rectangles run from (x, y) up and to the right, ends excluded.
bool SpansOverlap(int start, int length, int otherStart, int otherLength) {
    return start < otherStart + otherLength && otherStart < start + length;
}

qint64 Area(const QRect& rect) { return qint64(rect.width()) * rect.height(); }

}  // namespace

std::optional<std::size_t> LabelIndex(const std::vector<host::ControlTemplate>& controls, std::size_t index) {
    if (index == 0 || index >= controls.size()) return std::nullopt;
    const host::ControlTemplate& control = controls[index];
    const host::ControlTemplate& label = controls[index - 1];
    if (!NeedsLabel(control) || label.kind != "STATIC" || label.text.empty()) return std::nullopt;
    // A combo box's rectangle holds its open list; the box itself is at its top, so a
    // label beside it overlaps the rectangle too.
    const bool beside =
        SpansOverlap(label.y, label.cy, control.y, control.cy) && label.x + label.cx <= control.x;
    const bool above =
        SpansOverlap(label.x, label.cx, control.x, control.cx) && label.y >= control.y + control.cy;
    if (!beside && !above) return std::nullopt;
    return index - 1;
}

QString AccessibleNameOfLabel(const QString& labelText) {
    QString name = qt_core::ShownMnemonicText(labelText).trimmed();
    if (name.endsWith(u':')) name.chop(1);
    return name.trimmed();
}

void LabelControl(QLabel& label, QWidget& control) {
    label.setBuddy(&control);
    RenameBuddy(label);
}

void RenameBuddy(const QLabel& label) {
    // Qt names a buddy from its label for some widgets only, and for combo boxes not at all.
    if (QWidget* buddy = label.buddy()) buddy->setAccessibleName(AccessibleNameOfLabel(label.text()));
}

void NameAfterTitle(QGroupBox& box) { box.setAccessibleName(qt_core::ShownMnemonicText(box.title())); }

void NestInGroupBoxes(const std::vector<QWidget*>& built) {
    std::vector<QRect> placed;
    placed.reserve(built.size());
    for (QWidget* widget : built) placed.push_back(widget ? widget->geometry() : QRect());

    for (std::size_t i = 0; i < built.size(); ++i) {
        QWidget* widget = built[i];
        if (!widget) continue;
        const QPoint centre = placed[i].center();
        const bool isBox = qobject_cast<QGroupBox*>(widget) != nullptr;
        std::optional<std::size_t> holder;
        for (std::size_t j = 0; j < built.size(); ++j) {
            if (j == i || !qobject_cast<QGroupBox*>(built[j]) || !placed[j].contains(centre)) continue;
            // Of two boxes of one size the earlier holds the later, never both the other.
            if (isBox && (Area(placed[j]) < Area(placed[i]) || (Area(placed[j]) == Area(placed[i]) && j > i)))
                continue;
            if (!holder || Area(placed[j]) < Area(placed[*holder])) holder = j;
        }
        if (!holder) continue;
        QWidget* box = built[*holder];
        // Inside a box a widget would take the font the style gives group box titles.
        const QFont font = widget->font();
        widget->setParent(box);
        if (widget->font() != font) widget->setFont(font);
        widget->setGeometry(placed[i].translated(-placed[*holder].topLeft()));
    }
}

}  // namespace widgets
