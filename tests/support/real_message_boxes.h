// The program's own message boxes, for tests that dismiss real boxes from a timer: they
// hand these in where the program hands its own.
#pragma once

#include "widgets/qt_message_box_service.h"

namespace testing_support {

using RealMessageBoxes = widgets::QtMessageBoxService;

}  // namespace testing_support
