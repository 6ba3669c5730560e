#include "host/text/date_text.h"

#include <cstdio>

namespace host {
namespace {

constexpr const char* DayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Out-of-range fields give "???" rather than reading past a table.
const char* NameAt(const char* const* names, int count, int index) {
    return index >= 0 && index < count ? names[index] : "???";
}

}  // namespace

std::string StandardDateText(const std::tm& time) {
    // No strftime: its names follow LC_TIME, which the application sets from the user.
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", NameAt(DayNames, 7, time.tm_wday),
                                     NameAt(MonthNames, 12, time.tm_mon), time.tm_mday, time.tm_hour, time.tm_min,
                                     time.tm_sec, 1900 + time.tm_year);
    return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

std::string LocalDateText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return StandardDateText(local);
}

}  // namespace host
