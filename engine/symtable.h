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

    // Index of the entry, or size() when absent.
    std::size_t find(std::string_view name) const;

    // Entries are held by pointer so that the strings handed out do not move when
    // other entries are added or removed.
    std::vector<std::unique_ptr<Entry>> entries_;
    bool iterationStarted_ = false;
    // Index of the entry the next getNextSymbol returns.
    std::size_t nextIndex_ = 0;
};
