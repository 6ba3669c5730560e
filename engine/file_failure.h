// One file of a run that was not generated, updated or kept, and why.
#pragma once

#include "resources/problem.h"

#include <string>

struct FileFailure {
    std::string path;  // the template path when the template is at fault, else the generated path
    Problem problem;   // why, with the system's words for it when it has any
};
