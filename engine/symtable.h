// The ordered table of symbol names and their values that template expansion reads.
#pragma once

#include "engine/marker_language.h"
#include "host/object_model.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>


// Names are unique, compared byte for byte (case and blanks count), and keep the order
// of their first addition; a new value for an existing name replaces the old one in place.
// Returned strings are the table's own copies: a value stays valid until its name gets a
// new value or is removed, a name until it is removed.
class SymbolTable : public host::ModelObject {
public:
    SymbolTable();
    ~SymbolTable() override;

    virtual std::uint32_t queryCount(host::Environment* env);
    virtual void addSymbol(host::Environment* env, std::string_view name, std::string_view value);
    virtual void removeSymbol(host::Environment* env, std::string_view name);
    // Goes through addSymbol's dispatch, so a subclass that overrides addSymbol changes this too.
    virtual void setValue(host::Environment* env, std::string_view name, std::string_view value);
    // nullptr when the name is not in the table.
    virtual const char* getValue(host::Environment* env, std::string_view name);
    // Starts an iteration; nullptr for an empty table.
    virtual const char* getFirstSymbol(host::Environment* env);
    // nullptr before any getFirstSymbol and past the last entry.
    virtual const char* getNextSymbol(host::Environment* env);

    // What a marker naming a symbol expands to: the value as getValue returns it (up to
    // its first NUL byte), converted as the modifier asks. The text stays valid as
    // getValue's result does, and at least ReadableAfterExpansion bytes after it may be
    // read, so that it can be copied in whole blocks.
    static constexpr std::size_t ReadableAfterExpansion = 64;
    struct Expansion {
        std::string_view text;
    };

    // The expansion of a name, or nullptr when the table does not hold it. Neither traced
    // nor dispatched: an expander uses it only where getValue is this class's own and the
    // trace is off, so that the answer is the same as through getValue. readableAfter:
    // how many bytes after the name may be read (their values do not matter); with
    // NameReadAhead or more, a short name is compared in one step. Inline, as every
    // marker of a template is looked up here.
    static constexpr std::size_t NameReadAhead = 16;
    // Defined in engine/internal/symbol_lookup.h, which only the engine's own sources
    // include: the lookup's word loads and vector compares stay out of every includer.
    const Expansion* findExpansion(std::string_view name, marker::CaseModifier modifier,
                                   std::size_t readableAfter = 0) const;

private:
    struct Entry {
        std::string name;
        std::string value;
        // The value up to its first NUL as it is, in capitals and in small letters, each
        // followed by ReadableAfterExpansion zero bytes.
        std::string cases;
        // Indexed by marker::CaseModifier; views into cases.
        Expansion expansions[3];

        void assign(std::string_view newValue);
    };

    // Open addressing: a hash of the key picks the first slot to look at, and a search
    // ends at a free one (entry == nullptr). At most a quarter of the slots are in use,
    // and the hash is chosen so that, as far as possible, every name sits in its first
    // slot: a lookup then takes no second step, which a template's random mix of names
    // would make a mispredicted branch.
    struct Slot {
        std::uint64_t key = 0;
        Entry* entry = nullptr;
        // The name's first NameReadAhead bytes, zeros after a shorter name: most names
        // are compared here, without a step to the entry.
        char head[NameReadAhead] = {};
    };

    // The search and its pieces, in engine/internal/symbol_lookup.h.
    static std::uint64_t NameKey(std::string_view name);
    std::size_t firstSlot(std::uint64_t key) const;
    static bool SameBytes(const char* left, const char* right, std::size_t size);
    static bool SameHead(const char* name, std::size_t size, const char* head);
    Entry* findEntry(std::string_view name, bool readAhead = false) const;

    // Puts an entry into the slots; false when its first slot was taken.
    bool addToSlots(Entry* entry);
    // Sizes the slots for the current entries, picks a hash and puts them all in again.
    void reindex();

    // Entries are held by pointer so that the strings handed out do not move when
    // other entries are added or removed.
    std::vector<std::unique_ptr<Entry>> entries_;
    // Never empty, so that a search needs no test for it.
    std::vector<Slot> slots_;
    unsigned slotShift_ = 64;
    std::uint64_t hashFactor_ = 0;
    bool iterationStarted_ = false;
    // Index of the entry the next getNextSymbol returns.
    std::size_t nextIndex_ = 0;
};
