// The resources that the program carries inside itself.
#pragma once

#include "host/resource_format/resources.h"

// Parsed once, on first use. A script that does not parse is a build fault that the
// tests catch; the program then runs with no resources rather than stopping.
const host::ResourceModule& ExecutableResources();
