/*
 * Gives WriteRefusal codes an error category of their own, which names and describes each code.
 */
#include "host/files/write_refusal.h"

#include <string>

namespace host {
namespace {

class Category : public std::error_category {
public:
    const char* name() const noexcept override { return "write refusal"; }
    std::string message(int code) const override {
        switch (static_cast<WriteRefusal>(code)) {
            case WriteRefusal::SymbolicLink: return "Is a symbolic link, which is not followed";
            case WriteRefusal::OtherUsersDirectory: return "Belongs to another user in a shared folder";
            case WriteRefusal::Busy: return "Another run is generating into it";
        }
        // Any code outside the enum's three values gets this generic text.
        return "Refused";
    }
};

}  // namespace

const std::error_category& WriteRefusalCategory() {
    // One instance per process, since categories compare by address.
    static const Category category;
    return category;
}

}  // namespace host
