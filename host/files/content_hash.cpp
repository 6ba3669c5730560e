/*
 * Wraps the XXH3 128-bit hash behind a private state, fed in pieces through ContentHash or taken
 * at once by HashOf. Both give the same 32-digit text for the same bytes.
 */
#include "host/files/content_hash.h"

#include <cstdio>
#include <new>

#include <xxhash.h>

namespace host {

struct ContentHash::State {
    XXH3_state_t* xxh = XXH3_createState();
    State() {
        if (!xxh) throw std::bad_alloc();
        // Reset with the default seed, so that it matches the one-shot XXH3_128bits call in
        // HashOf.
        XXH3_128bits_reset(xxh);
    }
    ~State() { XXH3_freeState(xxh); }
};

ContentHash::ContentHash() : state_(std::make_unique<State>()) {}
ContentHash::~ContentHash() = default;
ContentHash::ContentHash(ContentHash&&) noexcept = default;
ContentHash& ContentHash::operator=(ContentHash&&) noexcept = default;

void ContentHash::add(std::string_view bytes) { XXH3_128bits_update(state_->xxh, bytes.data(), bytes.size()); }

namespace {

std::string Hex(XXH128_hash_t hash) {
    // The canonical form is big-endian, the same on every machine.
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, hash);
    std::string hex(32, '0');
    static constexpr char Digits[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        // The high nibble comes first, so a digest byte 0xa7 becomes "a7".
        hex[2 * i] = Digits[canonical.digest[i] >> 4];
        hex[2 * i + 1] = Digits[canonical.digest[i] & 15];
    }
    return hex;
}

}  // namespace

// Reading the digest leaves the state as it was, so more bytes may still be added afterwards.
std::string ContentHash::hex() const { return Hex(XXH3_128bits_digest(state_->xxh)); }

std::string HashOf(std::string_view bytes) { return Hex(XXH3_128bits(bytes.data(), bytes.size())); }

}  // namespace host
