#include "support/scoped_locale.h"

#include <clocale>
#include <cstdlib>
#include <ctime>

namespace testing_support {

ScopedLocale::ScopedLocale(const std::string& name) {
    if (const char* current = std::setlocale(LC_ALL, nullptr)) previousLocale_ = current;
    if (const char* path = std::getenv("LOCPATH")) {
        hadLocalePath_ = true;
        previousLocalePath_ = path;
    }
    ::setenv("LOCPATH", QUORVEL_TEST_LOCALES, 1);
    active_ = std::setlocale(LC_ALL, name.c_str()) != nullptr;
}

ScopedLocale::~ScopedLocale() {
    std::setlocale(LC_ALL, previousLocale_.empty() ? "C" : previousLocale_.c_str());
    if (hadLocalePath_) {
        ::setenv("LOCPATH", previousLocalePath_.c_str(), 1);
    } else {
        ::unsetenv("LOCPATH");
    }
}

std::string YearFromClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(1900 + local.tm_year);
}

}  // namespace testing_support
