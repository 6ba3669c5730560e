// What a dialog built from a template tells assistive technology, decided from the
// template alone: which static text labels which control, and which group box holds it.
#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

#include "host/resource_format/resources.h"

class QGroupBox;
class QLabel;
class QWidget;

namespace widgets {

// The static text that labels controls[index], when the control shows no text of its
// own: the control just before it in the template, when that is a static text with a
// text, standing on the same row to its left or above it.
std::optional<std::size_t> LabelIndex(const std::vector<host::ControlTemplate>& controls, std::size_t index);

// A label as a name: as it reads on the screen, without a trailing colon.
QString AccessibleNameOfLabel(const QString& labelText);

// Makes the label its buddy's label, and names the buddy after it.
void LabelControl(QLabel& label, QWidget& control);
// Names the label's buddy again after the label's text changed.
void RenameBuddy(const QLabel& label);

// Inside another box, Qt would name a box after the outer box's title.
void NameAfterTitle(QGroupBox& box);

// built[i] is the widget of the template's control i (null when none was made), all of
// them children of one parent so far. Each goes into the smallest group box whose
// rectangle holds its centre, keeping its place on the screen; a box goes into a larger
// one the same way.
void NestInGroupBoxes(const std::vector<QWidget*>& built);

}  // namespace widgets
