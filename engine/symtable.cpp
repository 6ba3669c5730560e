#include "engine/symtable.h"
#include "engine/internal/symbol_lookup.h"

#include <algorithm>

#define QV_TRACE_STEM "symtable"

namespace {
constexpr const char* ClassName = "SymbolTable";
constexpr std::size_t MinimumSlots = 16;
constexpr unsigned MinimumSlotBits = 4;
// Slots per entry at most: sparse enough that a hash without collisions is easy to find.
constexpr std::size_t SlotsPerEntry = 4;
// Hashes tried for a table without collisions. Each try costs a pass over the entries,
// so large tables, whose names are looked up less often each, make do with the first.
constexpr int HashTries = 16;
constexpr std::size_t TriedEntries = 64;
constexpr std::uint64_t FirstHashFactor = 0x9E3779B97F4A7C15ull;

// The next odd factor to try, from a fixed sequence so that tables behave the same in
// every run.
std::uint64_t NextHashFactor(std::uint64_t factor) {
    factor ^= factor >> 29;
    factor *= 0xBF58476D1CE4E5B9ull;
    factor ^= factor >> 32;
    return factor | 1;
}
}  // namespace

void SymbolTable::Entry::assign(std::string_view newValue) {
    value.assign(newValue);
    // What getValue's C string shows of the value.
    const std::string_view visible(value.c_str());
    constexpr marker::CaseModifier Modifiers[] = {marker::CaseModifier::None, marker::CaseModifier::Upper,
                                                  marker::CaseModifier::Lower};
    std::size_t starts[3];
    cases.clear();
    cases.reserve(3 * (visible.size() + ReadableAfterExpansion));
    for (marker::CaseModifier modifier : Modifiers) {
        starts[static_cast<int>(modifier)] = cases.size();
        marker::AppendWithCase(cases, visible, modifier);
        cases.append(ReadableAfterExpansion, '\0');
    }
    for (marker::CaseModifier modifier : Modifiers) {
        int index = static_cast<int>(modifier);
        expansions[index] = {std::string_view(cases.data() + starts[index], visible.size())};
    }
}

SymbolTable::SymbolTable() {
    QV_TRACE(ClassName, "SymbolTable");
    reindex();
}

SymbolTable::~SymbolTable() { QV_TRACE(ClassName, "~SymbolTable"); }

bool SymbolTable::addToSlots(Entry* entry) {
    const std::uint64_t key = NameKey(entry->name);
    const std::size_t mask = slots_.size() - 1;
    const std::size_t first = firstSlot(key);
    std::size_t slot = first;
    while (slots_[slot].entry) slot = (slot + 1) & mask;
    Slot& held = slots_[slot];
    held = Slot{key, entry};
    entry->name.copy(held.head, NameReadAhead);
    return slot == first;
}

void SymbolTable::reindex() {
    std::size_t size = MinimumSlots;
    unsigned bits = MinimumSlotBits;
    while (size < entries_.size() * SlotsPerEntry) {
        size *= 2;
        ++bits;
    }
    slotShift_ = 64 - bits;
    hashFactor_ = FirstHashFactor;
    const int tries = entries_.size() <= TriedEntries ? HashTries : 1;
    for (int attempt = 1;; ++attempt) {
        slots_.assign(size, Slot{});
        bool direct = true;
        for (const auto& entry : entries_) direct &= addToSlots(entry.get());
        // Two names with the same key collide under every hash.
        if (direct || attempt == tries) break;
        hashFactor_ = NextHashFactor(hashFactor_);
    }
}

std::uint32_t SymbolTable::queryCount(host::Environment*) {
    QV_TRACE(ClassName, "queryCount");
    return static_cast<std::uint32_t>(entries_.size());
}

void SymbolTable::addSymbol(host::Environment*, std::string_view name, std::string_view value) {
    QV_TRACE(ClassName, "addSymbol");
    if (Entry* found = findEntry(name)) {
        found->assign(value);
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->name.assign(name);
    entry->assign(value);
    entries_.push_back(std::move(entry));
    if (entries_.size() * SlotsPerEntry > slots_.size()) {
        reindex();
    } else if (!addToSlots(entries_.back().get()) && entries_.size() <= TriedEntries) {
        // Found, but not at its first slot: look for a hash that puts every name there.
        reindex();
    }
}

void SymbolTable::removeSymbol(host::Environment*, std::string_view name) {
    QV_TRACE(ClassName, "removeSymbol");
    const Entry* entry = findEntry(name);
    if (!entry) return;
    auto held = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.get() == entry; });
    std::size_t index = static_cast<std::size_t>(held - entries_.begin());
    entries_.erase(held);
    // A free slot would cut the searches that passed over this one short.
    reindex();
    // Keep a running iteration on the entry that followed the one returned last.
    if (iterationStarted_ && index < nextIndex_) --nextIndex_;
}

void SymbolTable::setValue(host::Environment* env, std::string_view name, std::string_view value) {
    QV_TRACE(ClassName, "setValue");
    addSymbol(env, name, value);
}

const char* SymbolTable::getValue(host::Environment*, std::string_view name) {
    QV_TRACE(ClassName, "getValue");
    const Entry* entry = findEntry(name);
    return entry ? entry->value.c_str() : nullptr;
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
