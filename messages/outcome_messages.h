// What the user is told of what the core returned: the boxes of a catalogue's reading
// and of a Generate run, composed once for both programs. The windowed program shows
// them; the command-line program prints them.
#pragma once

#include "catalogue/definition_file.h"
#include "catalogue/template_loader.h"
#include "engine/generate_command.h"
#include "host/message_box.h"
#include "messages/message_catalogue.h"
#include "resources/problem.h"

#include <cstdint>
#include <string>
#include <vector>

// An error box: its message with the system's reason on a line of its own.
host::MessageBoxRequest ProblemBox(const Problem& problem);

// One error box per problem, in order.
std::vector<host::MessageBoxRequest> DefinitionBoxes(const DefinitionOutcome& outcome);

// The box of the check that refused a Generate request.
host::MessageBoxRequest RefusalBox(const Problem& refusal);

// The one box of a run: its refusal, the files that failed, or the success box.
host::MessageBoxRequest GenerationBox(const GenerationResult& result);

// The text of the box that names failed files: each path in native form, the catalogue's
// text, and the system's reason on a line of its own.
std::string DescribeFileFailures(const std::vector<FileFailure>& failures);

// The windowed program's way: each box through the message-box service, in order.
void ShowDefinitionOutcome(host::MessageBoxService& boxes, const DefinitionOutcome& outcome);
// The user catalogue's problems, each box naming the file and the line.
std::vector<host::MessageBoxRequest> UserCatalogueBoxes(const UserCatalogueOutcome& loaded);
void ShowUserCatalogueOutcome(host::MessageBoxService& boxes, const UserCatalogueOutcome& loaded);
void ShowGenerationResult(host::MessageBoxService& boxes, const GenerationResult& result);
