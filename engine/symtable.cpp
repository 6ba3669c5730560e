#include "engine/symtable.h"

#define QV_TRACE_STEM "symtable"

namespace {
constexpr const char* ClassName = "SymbolTable";
}

SymbolTable::SymbolTable() { QV_TRACE(ClassName, "SymbolTable"); }

SymbolTable::~SymbolTable() { QV_TRACE(ClassName, "~SymbolTable"); }

std::uint64_t SymbolTable::NameKey(std::string_view name) {
    if (name.empty()) return 0;
    return (static_cast<std::uint64_t>(name.size()) << 16) |
           (static_cast<std::uint64_t>(static_cast<unsigned char>(name.front())) << 8) |
           static_cast<unsigned char>(name.back());
}

std::size_t SymbolTable::find(std::string_view name) const {
    // Every marker of a template is looked up here, in no predictable order: one test per
    // entry keeps the search cheap, and only a matching key has its bytes compared.
    const std::uint64_t key = NameKey(name);
    const std::size_t count = keys_.size();
    for (std::size_t index = 0; index < count; ++index) {
        if (keys_[index] == key && entries_[index]->name == name) return index;
    }
    return count;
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
    keys_.push_back(NameKey(name));
}

void SymbolTable::removeSymbol(host::Environment*, std::string_view name) {
    QV_TRACE(ClassName, "removeSymbol");
    std::size_t index = find(name);
    if (index == entries_.size()) return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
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
