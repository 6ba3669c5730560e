// The record a command about a generated component starts from.
#pragma once

#include <optional>
#include <string>

#include "engine/component_status.h"

namespace cli {

// The component's record; without one, says why on standard error and gives nothing.
std::optional<ComponentRecord> ReadRecordOrComplain(const std::string& component);

}  // namespace cli
