// What the widget tests' main set up for the whole run.
#pragma once

#include <QString>

namespace testing_support {

// The folder that QSettings uses as the user's configuration folder during the run.
QString TestProfileDirectory();

}  // namespace testing_support
