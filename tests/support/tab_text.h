// Whether a tab shows its whole text: what the style leaves for the text inside the tab,
// measured the way QTabBar decides to cut a text short.
#pragma once

class QTabBar;

namespace testing_support {

bool TabTextFits(const QTabBar& tabs, int index);

}  // namespace testing_support
