// The help manager's own page on how to use help.
#pragma once

#include <QString>

namespace host::ui {

QString UsingHelpHtml();

}  // namespace host::ui
