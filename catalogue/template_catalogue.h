// The loaded templates in definition-file order, behind an unsigned 16-bit count.
//
// The catalogue owns its templates, and also the TemplateFile and TemplateSymbol
// objects made for them through newFile and newSymbol: a template's lists only refer to
// those, so something has to keep them alive for as long as the templates are read.
// The program keeps one catalogue until it ends; tests build and drop their own.
//
// Reading a definition file goes:
//     QuorvelTemplate* current = catalogue.newTemplate();   // on a "Template" line
//     TemplateFile* file = catalogue.newFile();              // on a "File" line
//     file->_set_inputFile(env, ...); file->_set_outputFile(env, ...);
//     current->_get_files(env)->addNode(env, file);
#pragma once

#include "catalogue/tempfile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A definition file the catalogue was read from: its host path, and the folder that its
// template file names start in.
struct CatalogueFile {
    std::string definitionPath;
    std::string directory;
    bool operator==(const CatalogueFile&) const = default;
};

class Catalogue {
public:
    static constexpr std::size_t MaxTemplates = UINT16_MAX;

    Catalogue();
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    // Appends a new empty template and returns it; amortised constant time. Null when
    // the catalogue already holds MaxTemplates, and then nothing changes.
    QuorvelTemplate* newTemplate();

    // The templates appended from now on come from this file. Several files make one
    // catalogue: the installed one first, then the user's.
    void beginFile(CatalogueFile file);
    // The file the template at the index came from; null when none was begun before it.
    const CatalogueFile* fileOf(std::size_t index) const;
    std::span<const CatalogueFile> files() const { return sources_; }

    // A new TemplateFile or TemplateSymbol that lives as long as the catalogue. The
    // caller puts it into a template's list; the template does not own it.
    TemplateFile* newFile();
    TemplateSymbol* newSymbol();

    // Destroys every template and every object made for them: the catalogue is as new.
    // The program never does this; tests that share the process-wide catalogue do.
    void clear();

    std::uint16_t count() const { return static_cast<std::uint16_t>(entries_.size()); }
    bool empty() const { return entries_.empty(); }

    // The template at the index, or null for an index at or beyond count().
    QuorvelTemplate* at(std::size_t index) const;

    // The templates in order, for range-for.
    std::span<QuorvelTemplate* const> templates() const { return entries_; }
    auto begin() const { return templates().begin(); }
    auto end() const { return templates().end(); }

private:
    // Declared before the templates so that they outlive them.
    std::vector<std::unique_ptr<TemplateFile>> files_;
    std::vector<std::unique_ptr<TemplateSymbol>> symbols_;
    std::vector<std::unique_ptr<QuorvelTemplate>> owned_;
    // The same templates as plain references, for lookup and iteration.
    std::vector<QuorvelTemplate*> entries_;
    std::vector<CatalogueFile> sources_;
    // For each template, its index in sources_ plus one; 0 for none.
    std::vector<std::size_t> sourceOf_;
};
