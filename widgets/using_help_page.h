// The help manager's own page on how to use help.
#pragma once

#include <QString>

namespace widgets {

QString UsingHelpHtml();

}  // namespace widgets
