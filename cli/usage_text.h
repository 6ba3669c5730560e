// What --help and --version print.
#pragma once

#include <string>

namespace cli {

std::string HelpText();
// "quorvel-gen (Quorvel) Beta 1"
std::string VersionText();
// The hint after a usage error.
std::string TryHelpText();

}  // namespace cli
