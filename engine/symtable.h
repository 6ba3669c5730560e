// The ordered table of symbol names and their values that template expansion reads.
#pragma once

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

private:
    struct Entry {
        std::string name;
        std::string value;
    };

    // Index of the entry, or the number of entries when absent.
    std::size_t find(std::string_view name) const;
    // Length, first and last byte of a name packed in one word.
    static std::uint64_t NameKey(std::string_view name);

    // Entries are held by pointer so that the strings handed out do not move when
    // other entries are added or removed.
    std::vector<std::unique_ptr<Entry>> entries_;
    // Each entry's NameKey, side by side, so that a lookup walks one array with one test
    // per entry; kept in step with entries_.
    std::vector<std::uint64_t> keys_;
    bool iterationStarted_ = false;
    // Index of the entry the next getNextSymbol returns.
    std::size_t nextIndex_ = 0;
};
