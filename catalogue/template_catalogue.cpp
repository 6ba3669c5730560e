/*
 * Owns templates, files and symbols through unique_ptr vectors; newTemplate grows entries_ and
 * sourceOf_ together, so the same index names the same template in both.
 */
#include "catalogue/template_catalogue.h"

Catalogue::Catalogue() {
    owned_.reserve(1);
    entries_.reserve(1);
}

QuorvelTemplate* Catalogue::newTemplate() {
    if (entries_.size() >= MaxTemplates) return nullptr;
    owned_.push_back(std::make_unique<QuorvelTemplate>());
    entries_.push_back(owned_.back().get());
    // Stores the index of the last begun file plus one: after two beginFile calls a template gets
    // 2 and fileOf reads sources_[1]; with none begun it gets 0.
    sourceOf_.push_back(sources_.size());
    return entries_.back();
}

TemplateFile* Catalogue::newFile() {
    files_.push_back(std::make_unique<TemplateFile>());
    return files_.back().get();
}

TemplateSymbol* Catalogue::newSymbol() {
    symbols_.push_back(std::make_unique<TemplateSymbol>());
    return symbols_.back().get();
}

void Catalogue::clear() {
    // Templates first: their lists refer to the files and symbols.
    entries_.clear();
    owned_.clear();
    sourceOf_.clear();
    sources_.clear();
    files_.clear();
    symbols_.clear();
}

QuorvelTemplate* Catalogue::at(std::size_t index) const {
    return index < entries_.size() ? entries_[index] : nullptr;
}

void Catalogue::beginFile(CatalogueFile file) { sources_.push_back(std::move(file)); }

const CatalogueFile* Catalogue::fileOf(std::size_t index) const {
    if (index >= sourceOf_.size() || sourceOf_[index] == 0) return nullptr;
    return &sources_[sourceOf_[index] - 1];
}
