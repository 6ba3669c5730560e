// The texts of the numbered messages, looked up in the executable's string table.
#pragma once

#include "resources/message_ids.h"

#include <cstdint>
#include <string>
#include <system_error>

// The catalogue's text for an id, at most 254 bytes; empty for an id it does not hold.
std::string MessageCatalogueText(std::uint16_t id);

// The catalogue's text, then the system's reason on a line of its own when there is one.
std::string WithSystemReason(std::uint16_t textId, std::error_code reason);
