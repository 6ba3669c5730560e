// Which template --template names: an index (digits only) or an exact description.
#pragma once

#include "engine/generation_context.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace cli {

struct TemplateChoice {
    std::uint16_t index = 0;
    std::string error;  // empty when a template was found
};

// A template of the context's catalogue. A description must match exactly one
// template's description byte for byte.
TemplateChoice ChooseTemplate(const GenerationContext& context, std::string_view selector);

}  // namespace cli
