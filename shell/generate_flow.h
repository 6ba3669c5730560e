// Generate as the window runs it. Over a component whose generated files the user has
// changed since, it asks once before anything is written: Merge, Replace or Cancel.
// Otherwise the run and its one box are as they always were.
#pragma once

#include <optional>

#include "host/message_box.h"
#include "resources/problem.h"
#include "state/process_state.h"

// Answers the check that refused the request, once its box is closed; nothing when
// the run went ahead.
std::optional<Problem> RunGenerateFlow(ProcessState& state, host::MessageBoxService& boxes);
