/*
 * Switches the whole process to a named locale for the object's lifetime and restores the locale
 * in force before it; also gives the current local year as decimal text.
 */
#include "support/scoped_locale.h"

#include <clocale>
#include <ctime>

namespace testing_support {

namespace {

std::string CurrentLocale() {
    const char* current = std::setlocale(LC_ALL, nullptr);
    return current ? current : "C";
}

}  // namespace

ScopedLocale::ScopedLocale(const std::string& name)
    : previousLocale_(CurrentLocale()), localePath_("LOCPATH", QUORVEL_TEST_LOCALES) {
    // active_ records whether the C library accepted the name; on refusal the process keeps its
    // previous locale.
    active_ = std::setlocale(LC_ALL, name.c_str()) != nullptr;
}

ScopedLocale::~ScopedLocale() { std::setlocale(LC_ALL, previousLocale_.c_str()); }

std::string YearFromClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(1900 + local.tm_year);
}

}  // namespace testing_support
