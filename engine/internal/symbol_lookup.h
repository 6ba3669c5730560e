// The symbol table's search, inline for the expander: every marker of a template is
// looked up here. Only the engine's own sources include it, so the word loads and
// vector compares stay out of the table's public header.
#pragma once

#include "engine/symtable.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace symbol_lookup {

template <typename Word>
inline Word Load(const char* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

}  // namespace symbol_lookup

// Length, first and last byte of a name packed in one word.
inline std::uint64_t SymbolTable::NameKey(std::string_view name) {
    if (name.empty()) return 0;
    return (static_cast<std::uint64_t>(name.size()) << 16) |
           (static_cast<std::uint64_t>(static_cast<unsigned char>(name.front())) << 8) |
           static_cast<unsigned char>(name.back());
}

inline std::size_t SymbolTable::firstSlot(std::uint64_t key) const {
    // Multiplicative hashing: the top bits of the product depend on every bit of the key.
    return static_cast<std::size_t>((key * hashFactor_) >> slotShift_);
}

// Bytes of two names of the same length, compared a word at a time.
inline bool SymbolTable::SameBytes(const char* left, const char* right, std::size_t size) {
    using symbol_lookup::Load;
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 < size; at += 8)
            if (Load<std::uint64_t>(left + at) != Load<std::uint64_t>(right + at)) return false;
        return Load<std::uint64_t>(left + size - 8) == Load<std::uint64_t>(right + size - 8);
    }
    if (size >= 4)
        return Load<std::uint32_t>(left) == Load<std::uint32_t>(right) &&
               Load<std::uint32_t>(left + size - 4) == Load<std::uint32_t>(right + size - 4);
    for (std::size_t at = 0; at < size; ++at)
        if (left[at] != right[at]) return false;
    return true;
}

// A name of at most NameReadAhead bytes against a slot's head, when NameReadAhead bytes
// may be read at the name.
inline bool SymbolTable::SameHead(const char* name, std::size_t size, const char* head) {
#if defined(__SSE2__)
    __m128i read = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name));
    __m128i held = _mm_loadu_si128(reinterpret_cast<const __m128i*>(head));
    unsigned differ = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(read, held)));
    return (differ & ((1u << size) - 1)) == 0;
#else
    return std::memcmp(name, head, size) == 0;
#endif
}

inline SymbolTable::Entry* SymbolTable::findEntry(std::string_view name, bool readAhead) const {
    const std::uint64_t key = NameKey(name);
    const std::size_t mask = slots_.size() - 1;
    const bool inHead = readAhead && name.size() <= NameReadAhead;
    for (std::size_t slot = firstSlot(key);; slot = (slot + 1) & mask) {
        const Slot& held = slots_[slot];
        if (!held.entry) return nullptr;
        // Equal keys mean equal lengths, so only the bytes are left to compare.
        if (held.key == key && (inHead ? SameHead(name.data(), name.size(), held.head)
                                       : SameBytes(held.entry->name.data(), name.data(), name.size())))
            return held.entry;
    }
}

inline const SymbolTable::Expansion* SymbolTable::findExpansion(std::string_view name, marker::CaseModifier modifier,
                                                                std::size_t readableAfter) const {
    const Entry* entry = findEntry(name, readableAfter >= NameReadAhead);
    return entry ? &entry->expansions[static_cast<int>(modifier)] : nullptr;
}
