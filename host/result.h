// How the host's services report failure: a std::error_code, returned. A service that
// also answers a value returns Result<T>, the value or the code. Where the code alone
// cannot tell enough (which line of a script, which library and why), a text travels
// with it.
#pragma once

#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

namespace host {

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    // A failure: code must be set.
    Result(std::error_code code, std::string detail = {}) : code_(code), detail_(std::move(detail)) {}
    template <typename Code>
        requires std::is_error_code_enum_v<Code>
    Result(Code code, std::string detail = {}) : Result(std::error_code(code), std::move(detail)) {}

    explicit operator bool() const { return value_.has_value(); }

    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T&& operator*() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

    template <typename U>
    T value_or(U&& fallback) const& {
        return value_ ? *value_ : static_cast<T>(std::forward<U>(fallback));
    }

    // Why there is no value; nothing when there is one.
    std::error_code error() const { return code_; }
    // The text that goes with the code; empty when the code says it all.
    const std::string& detail() const { return detail_; }
    // The detail, or the code's own words when there is none.
    std::string describe() const { return detail_.empty() ? code_.message() : detail_; }

private:
    std::optional<T> value_;
    std::error_code code_;
    std::string detail_;
};

}  // namespace host
