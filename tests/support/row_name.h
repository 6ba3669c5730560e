// Turns a table row's description into a test name GoogleTest accepts.
#pragma once

#include <cctype>
#include <string>

namespace testing_support {

inline std::string RowTestName(const char* description) {
    std::string name;
    bool upper = true;
    for (const char* c = description; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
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
