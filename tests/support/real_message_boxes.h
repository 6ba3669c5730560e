// The program's own message boxes in place of the recorder for as long as it lives, for
// tests that dismiss real boxes from a timer. Whatever ends the test, the service never
// outlives it.
#pragma once

#include "host/message_box.h"
#include "widgets/qt_message_box_service.h"

namespace testing_support {

class RealMessageBoxes {
public:
    RealMessageBoxes() { host::SetMessageBoxService(&service_); }
    ~RealMessageBoxes() { host::SetMessageBoxService(nullptr); }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

private:
    widgets::QtMessageBoxService service_;
};

}  // namespace testing_support
