// Names each row of a parameterised table after its `name` text, in a form GoogleTest
// accepts, so CTest lists every row and a failure says which one.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

inline std::string RowTestName(std::string_view description) {
    std::string name;
    bool upper = true;
    for (char c : description) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

// For INSTANTIATE_TEST_SUITE_P over rows that have a name field.
struct ByRowName {
    template <typename Info>
    std::string operator()(const Info& info) const { return RowTestName(info.param.name); }
};

}  // namespace testing_support
