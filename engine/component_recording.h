// What a run records of itself, last: the component's record in .quorvel/record, written
// whole or not at all, and the template files its files were expanded from, kept in the
// user's template store by fingerprint.
#pragma once

#include "engine/component_record.h"
#include "engine/generation_context.h"
#include "engine/generation_plan.h"
#include "engine/opened_component.h"

#include <optional>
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

// Where an update notes, before it writes a conflict, the base the file will have once
// the record is written: a rerun after an interruption then knows that the file's
// markers came from this template version, not from an earlier one. Removed by RecordRun.
inline constexpr std::string_view PendingFileName = "pending";

// Keeps the generated files' templates in the store (when the context names one) and
// writes the record; why the record could not be written, or nothing.
std::error_code RecordRun(const GenerationContext& context, const std::string& definitionPath,
                          const OpenedComponent& component, const std::vector<RunFile>& files);

// Writes the given files' entries, in the record's own form with the run's template and
// answers, as the pending part of an update; their templates are kept in the store first.
std::error_code RecordPending(const GenerationContext& context, const std::string& definitionPath,
                              const OpenedComponent& component, const std::vector<RunFile>& files);
// What an interrupted update left pending, or nothing.
std::optional<ComponentRecord> ReadPending(const OpenedComponent& component);
