/*
 * Defines the global help instance pointer, null until something assigns it.
 */
#include "shell/help_state.h"

host::ui::HelpInstance* HelpInstance = nullptr;
