// Which template --template names: an index (digits only) or an exact description.
#pragma once

#include "catalogue/template_catalogue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace cli {

struct TemplateChoice {
    std::uint16_t index = 0;
    std::string error;  // empty when a template was found
};

// A description must match exactly one template's description byte for byte.
TemplateChoice ChooseTemplate(const Catalogue& catalogue, host::Environment* env, std::string_view selector);

}  // namespace cli
