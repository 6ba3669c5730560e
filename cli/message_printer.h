// How the command-line program tells what the windowed program shows in a box: a line on
// standard error, "quorvel-gen: <title>: <text>", and nothing waits for an answer.
#pragma once

#include "host/message_box.h"

#include <cstdio>

namespace cli {

void PrintMessageBox(const host::MessageBoxRequest& box, std::FILE* stream = stderr);

}  // namespace cli
