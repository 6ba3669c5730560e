/*
 * Answers --help and --version by returning text instead of starting the window, judging only by
 * the first argument.
 */
#include "shell/program_options.h"

#include "resources/product.h"

std::optional<std::string> InformationRequested(const std::vector<std::string>& arguments) {
    // Without arguments the window starts.
    if (arguments.empty()) return std::nullopt;
    if (arguments.front() == "--version") return std::string("quorvel (") + ProductName + ") " + ProductVersion + "\n";
    // Only the first argument counts: "--version extra" still prints the version, while "extra
    // --help" starts the window.
    if (arguments.front() != "--help") return std::nullopt;
    return "Usage: quorvel [--help | --version]\n"
           "Starts Quorvel, the desktop code generator for component developers: pick a\n"
           "template, describe the new component on the Part and Settings pages, and\n"
           "create it with Part > Generate. quorvel-gen runs the same generator from the\n"
           "command line (quorvel-gen --help).\n"
           "\n"
           "  --help     print this help and exit\n"
           "  --version  print the version and exit\n";
}
