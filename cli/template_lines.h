// How check and `template test` word the faults of Sample and Test lines.
#pragma once

#include "catalogue/template_extras.h"

#include <string>

namespace cli {

std::string DescribeTemplateExtrasProblem(const TemplateExtrasProblem& problem);

}  // namespace cli
