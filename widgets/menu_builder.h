// A menu template turned into a Qt menu bar. Every action and every drop-down carries
// its item id (see control_id.h), and the text after a tab shows as the key column.
#pragma once

#include <vector>

#include "host/resource_format/resources.h"

class QMenu;
class QMenuBar;
class QWidget;

namespace widgets {

struct BuiltMenuBar {
    QMenuBar* bar = nullptr;
    std::vector<QMenu*> dropDowns;  // every drop-down, nested ones included
};

BuiltMenuBar BuildMenuBar(const host::MenuTemplate& menu, QWidget* parent);

}  // namespace widgets
