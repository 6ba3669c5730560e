// What assistive technology is told about a label and the control it names.
#pragma once

#include <QAbstractItemView>
#include <QAccessible>
#include <QLabel>

namespace testing_support {

// Whether the label is reported as the widget's label: from the label's side, and from
// the widget's where Qt reports relations for it (its item views report none).
inline bool ReportedAsLabelledBy(QWidget& widget, QLabel& label) {
    QAccessibleInterface* labelled = QAccessible::queryAccessibleInterface(&widget);
    QAccessibleInterface* labelling = QAccessible::queryAccessibleInterface(&label);
    if (!labelled || !labelling) return false;
    bool labelFor = false;
    for (const auto& [other, relation] : labelling->relations(QAccessible::Labelled)) labelFor |= other == labelled;
    bool labelledBy = qobject_cast<QAbstractItemView*>(&widget) != nullptr;
    for (const auto& [other, relation] : labelled->relations(QAccessible::Label)) labelledBy |= other == labelling;
    return labelFor && labelledBy;
}

}  // namespace testing_support
