/*
 * Gives ResourceError its std::error_category, so that make_error_code turns each enumerator into
 * a std::error_code whose category name is "resource" and whose message() is a fixed phrase.
 */
#include "host/resource_format/resource_error.h"

#include <string>

namespace host {
namespace {

class Category final : public std::error_category {
public:
    const char* name() const noexcept override { return "resource"; }
    std::string message(int error) const override {
        switch (static_cast<ResourceError>(error)) {
            case ResourceError::InvalidModuleName: return "not a valid module name";
            case ResourceError::ModuleNotFound: return "resource module not found";
            case ResourceError::ModuleNotLoadable: return "resource module cannot be loaded";
            case ResourceError::ModuleNotInspectable: return "resource module cannot be inspected";
            case ResourceError::NoResourceNote: return "no resource note";
            case ResourceError::DamagedNote: return "damaged resource note";
            case ResourceError::DamagedScript: return "damaged resource script";
        }
        // An int that is not one of the enumerators matches no case and falls out of the switch to
        // this text.
        return "unknown resource error";
    }
};

}  // namespace

// The function-local static gives one category object for the whole process; std::error_code
// compares categories by address, so every code built here compares equal to its enumerator.
const std::error_category& ResourceCategory() {
    static const Category category;
    return category;
}

}  // namespace host
