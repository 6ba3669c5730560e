// `quorvel-gen template test TEMPLATE [--keep]`: generates the template with its Sample
// answers into a temporary folder and runs its Test commands there.
//
// The symbols are those generate fills, then the five part symbols (partname=SamplePart,
// filename=sample, category=Sample, kind=Sample, displayname=Sample) unless a Sample line
// sets them, then the Sample lines in order. Before generating, every marker of the
// template's names and files that names a symbol nothing sets, and every "%%" left open,
// fails the test. Each Test command runs through /bin/sh -c in the component directory,
// with standard input from /dev/null and its output passed through; only this command
// ever runs them.
#pragma once

#include "cli/command_line.h"

namespace cli {

// 0 when the template generated and every Test command succeeded; 1 when the catalogue
// or its Sample and Test lines cannot be used, or no temporary folder could be made; 2
// when generating failed, a marker is unset or open, or a Test command failed; 64 for a
// template that the command line does not name unambiguously.
int RunTemplateTestCommand(const CommandLine& line);

}  // namespace cli
