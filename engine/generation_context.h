// What a Generate run works on, and with it the environment record for the model calls
// of everything that prepares or follows one. The windowed program takes it from its
// process-wide state; the command-line program builds its own.
#pragma once

#include "catalogue/template_catalogue.h"
#include "engine/symtable.h"
#include "host/files/file_write.h"
#include "host/object_model.h"

#include <cstdint>
#include <string>
#include <string_view>

struct GenerationContext {
    host::Environment* env = nullptr;
    SymbolTable* symbols = nullptr;
    const Catalogue* catalogue = nullptr;
    std::uint16_t selectedTemplate = 0;
    std::string installDirectory = {};
    // The definition file the catalogue was read from; empty for "QUORVEL.DAT" in
    // installDirectory, where the windowed program reads it.
    std::string definitionPath = {};
    // Where the generated files' bytes go.
    host::FileWriteService* fileWrites = &host::SystemFileWrites();
    // The settings' own output directory: made on the first Generate when it is missing,
    // so that a newcomer's first run does not fail on a folder nobody chose.
    std::string defaultOutputDirectory = {};
    // The native folder where the template files of each run are kept by fingerprint, so
    // that a later run can rebuild what this one generated; empty: not kept.
    std::string templateStore = {};

    // A symbol's value, or the empty text when the table does not hold the name. Valid as
    // long as getValue's answer is.
    std::string_view value(std::string_view symbol) const {
        const char* found = symbols->getValue(env, symbol);
        return found ? std::string_view(found) : std::string_view();
    }

    void store(std::string_view symbol, std::string_view value) const { symbols->addSymbol(env, symbol, value); }
};
