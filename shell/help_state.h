// The help instance that start-up creates; null when there is no help file, and then
// every help request does nothing.
#pragma once

#include "host/ui/help_instance.h"

extern host::ui::HelpInstance* HelpInstance;
