/*
 * Builds a Qt menu bar from a host menu template by walking its items recursively: separators are
 * added directly, each drop-down is created and then filled from its own items, and plain items
 * become actions. Each action, and the action that stands for a drop-down in its parent, gets its
 * id and its enabled and checked state from the item's attribute bits. Every drop-down is also
 * recorded in the result next to the bar.
 */
#include "widgets/menu_builder.h"

#include <QMenu>
#include <QMenuBar>

#include "widgets/control_id.h"
#include "qt_core/text_conversion.h"

namespace widgets {
namespace {

void ApplyAttributes(QAction& action, const host::MenuItem& item) {
    SetControlId(action, item.id);
    // An item is enabled unless its Disabled bit is set.
    action.setEnabled((item.attribute & host::MenuAttributeDisabled) == 0);
    // Only an item with the Checked bit is made checkable; other items stay plain actions.
    if (item.attribute & host::MenuAttributeChecked) {
        action.setCheckable(true);
        action.setChecked(true);
    }
}

// Works on QMenuBar and QMenu alike: both take actions, separators and drop-downs.
template <typename Container>
void AddItems(Container& container, const std::vector<host::MenuItem>& items, BuiltMenuBar& built) {
    for (const host::MenuItem& item : items) {
        switch (item.kind) {
            case host::MenuItem::Kind::Separator:
                container.addSeparator();
                break;
            case host::MenuItem::Kind::Submenu: {
                QMenu* dropDown = container.addMenu(qt_core::ToQtMnemonicText(item.text));
                // The drop-down is recorded before its children are added, so a parent always
                // comes before the drop-downs nested in it.
                built.dropDowns.push_back(dropDown);
                // The id and attributes go on the drop-down's menu action, the entry the parent
                // shows.
                ApplyAttributes(*dropDown->menuAction(), item);
                AddItems(*dropDown, item.items, built);
                break;
            }
            case host::MenuItem::Kind::Item: {
                // QMenu shows whatever follows a tab as the shortcut column.
                QAction* action = container.addAction(qt_core::ToQtMnemonicText(item.text));
                ApplyAttributes(*action, item);
                break;
            }
        }
    }
}

}  // namespace

BuiltMenuBar BuildMenuBar(const host::MenuTemplate& menu, QWidget* parent) {
    BuiltMenuBar built;
    built.bar = new QMenuBar(parent);
    // Keeps the bar inside the parent widget instead of handing it to a platform-wide menu bar.
    built.bar->setNativeMenuBar(false);
    AddItems(*built.bar, menu.items, built);
    return built;
}

}  // namespace widgets
