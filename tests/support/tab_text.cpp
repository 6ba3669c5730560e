/*
 * Rebuilds the style option a tab bar paints a tab with, asks the style for the text's
 * sub-rectangle, and reports whether eliding the text to that width leaves it unchanged.
 */
#include "support/tab_text.h"

#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>

namespace testing_support {

bool TabTextFits(const QTabBar& tabs, int index) {
    QStyleOptionTab option;
    option.initFrom(&tabs);
    option.rect = tabs.tabRect(index);
    option.text = tabs.tabText(index);
    option.shape = tabs.shape();
    option.documentMode = tabs.documentMode();
    option.iconSize = tabs.iconSize();
    // The current tab is marked selected as when it is painted, since the style is given the state
    // when it sizes the text area.
    if (index == tabs.currentIndex()) option.state |= QStyle::State_Selected;
    const QRect room = tabs.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &tabs);
    return tabs.fontMetrics().elidedText(option.text, Qt::ElideRight, room.width(), Qt::TextShowMnemonic) ==
           option.text;
}

}  // namespace testing_support
