#include "engine/symtable.h"

#define QV_TRACE_STEM "symtable"

namespace {
constexpr const char* ClassName = "SymbolTable";
}

SymbolTable::SymbolTable() { QV_TRACE(ClassName, "SymbolTable"); }

SymbolTable::~SymbolTable() { QV_TRACE(ClassName, "~SymbolTable"); }

std::size_t SymbolTable::find(std::string_view name) const {
    std::size_t index = 0;
    for (; index < entries_.size(); ++index) {
        if (entries_[index]->name == name) break;
    }
    return index;
}

std::uint32_t SymbolTable::queryCount(host::Environment*) {
    QV_TRACE(ClassName, "queryCount");
    return static_cast<std::uint32_t>(entries_.size());
}

void SymbolTable::addSymbol(host::Environment*, std::string_view name, std::string_view value) {
    QV_TRACE(ClassName, "addSymbol");
    std::size_t index = find(name);
    if (index < entries_.size()) {
        entries_[index]->value.assign(value);
        return;
    }
    entries_.push_back(std::make_unique<Entry>(Entry{std::string(name), std::string(value)}));
}

void SymbolTable::removeSymbol(host::Environment*, std::string_view name) {
    QV_TRACE(ClassName, "removeSymbol");
    std::size_t index = find(name);
    if (index == entries_.size()) return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    // Keep a running iteration on the entry that followed the one returned last.
    if (iterationStarted_ && index < nextIndex_) --nextIndex_;
}

void SymbolTable::setValue(host::Environment* env, std::string_view name, std::string_view value) {
    QV_TRACE(ClassName, "setValue");
    addSymbol(env, name, value);
}

const char* SymbolTable::getValue(host::Environment*, std::string_view name) {
    QV_TRACE(ClassName, "getValue");
    std::size_t index = find(name);
    return index < entries_.size() ? entries_[index]->value.c_str() : nullptr;
}

const char* SymbolTable::getFirstSymbol(host::Environment*) {
    QV_TRACE(ClassName, "getFirstSymbol");
    iterationStarted_ = true;
    // An iteration started on an empty table still returns what is added to it later.
    if (entries_.empty()) {
        nextIndex_ = 0;
        return nullptr;
    }
    nextIndex_ = 1;
    return entries_.front()->name.c_str();
}

const char* SymbolTable::getNextSymbol(host::Environment*) {
    QV_TRACE(ClassName, "getNextSymbol");
    if (!iterationStarted_ || nextIndex_ >= entries_.size()) return nullptr;
    return entries_[nextIndex_++]->name.c_str();
}
