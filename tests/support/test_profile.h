// The program's profile during a widget test run, which the test main has moved to a
// folder of the run's own.
#pragma once

#include <QString>
#include <QVariant>

#include <map>

namespace testing_support {

// Removes every entry of the program's profile group, so that a test starts as on a
// first start.
void ClearProfile();

// The program's profile group as the file on disk holds it, read from a copy so that
// no value cached in this process gets in the way. Empty when there is no file.
std::map<QString, QVariant> ProfileOnDisk();

}  // namespace testing_support
