// A fingerprint of bytes, for telling whether a file's contents changed and for naming
// stored contents by what they hold: 128 bits, so that two different contents sharing a
// name is out of the question in practice (not a defence against a forger).
#pragma once

#include "host/result.h"

#include <memory>
#include <string>
#include <string_view>

namespace host {

class ContentHash {
public:
    ContentHash();
    ~ContentHash();
    ContentHash(ContentHash&&) noexcept;
    ContentHash& operator=(ContentHash&&) noexcept;

    // Takes the next bytes; the fingerprint is of all of them in order, however split.
    void add(std::string_view bytes);
    // 32 lowercase hexadecimal digits.
    std::string hex() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The fingerprint of the bytes as one piece.
std::string HashOf(std::string_view bytes);

}  // namespace host
