// What a run records of itself, last: the component's record in .quorvel/record, written
// whole or not at all, and the template files its files were expanded from, kept in the
// user's template store by fingerprint.
#pragma once

#include "engine/generation_context.h"
#include "engine/generation_plan.h"
#include "engine/opened_component.h"

#include <string>
#include <system_error>
#include <vector>

// One planned file as the run left it: generated, with the fingerprint of its template
// file, or not (its earlier entry in the record, if any, is kept).
struct RunFile {
    const PlannedFile* planned = nullptr;
    bool generated = false;
    std::string templateFingerprint = {};
    unsigned permissions = 0;
};

// The template as a run saw it: its description, every pair's names and each template
// file's fingerprint ("" for one that was not read).
std::string TemplateFingerprintOf(const QuorvelTemplate& chosen, const GenerationContext& context,
                                  const std::vector<RunFile>& files);

// The user's template store: "templates" in the program's data folder.
std::string UserTemplateStore();

// The record's place, as a host path, for the failure that names it.
std::string RecordPathOf(std::string_view componentDirectory);

// Keeps the generated files' templates in the store (when the context names one) and
// writes the record; why the record could not be written, or nothing.
std::error_code RecordRun(const GenerationContext& context, const std::string& definitionPath,
                          const OpenedComponent& component, const std::vector<RunFile>& files);
