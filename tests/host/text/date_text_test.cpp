/*
 * Checks that StandardDateText writes a std::tm in one fixed layout, a weekday, month,
 * space-padded day, time and year followed by a newline, whatever the active locale. Also checks
 * that LocalDateText gives the same 25-character shape for the clock's time. Each check runs in
 * the C locale and in two non-English locales, set through ScopedLocale.
 */
#include "host/text/date_text.h"

#include <gtest/gtest.h>

#include "support/row_name.h"
#include "support/scoped_locale.h"

namespace {

// Fills only the fields the text uses. The weekday is passed in rather than worked out here, so
// each case's weekday must be matched to its date by hand.
std::tm Time(int year, int month, int day, int weekday, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_wday = weekday;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

struct DateCase {
    const char* name;
    std::tm time;
    const char* text;
};

class StandardDateTextTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(StandardDateTextTest, HasTheFixedLayoutInEveryLocale) {
    const DateCase& c = GetParam();
    for (const char* locale : {"C", testing_support::NonEnglishLocales[0], testing_support::NonEnglishLocales[1]}) {
        testing_support::ScopedLocale scoped(locale);
        ASSERT_TRUE(scoped.active()) << locale;
        EXPECT_EQ(host::StandardDateText(c.time), c.text) << locale;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dates, StandardDateTextTest,
    ::testing::Values(
        DateCase{"a two digit day", Time(1993, 6, 30, 3, 21, 49, 8), "Wed Jun 30 21:49:08 1993\n"},
        DateCase{"a one digit day padded with a blank", Time(2026, 12, 5, 6, 0, 0, 0), "Sat Dec  5 00:00:00 2026\n"},
        DateCase{"the last second of a day", Time(2000, 1, 1, 6, 23, 59, 59), "Sat Jan  1 23:59:59 2000\n"},
        DateCase{"a Sunday with leading zeros", Time(1995, 9, 17, 0, 7, 3, 1), "Sun Sep 17 07:03:01 1995\n"}),
    testing_support::ByRowName());

TEST(StandardDateTextTest, LocalTextHoldsTheClocksYearAtItsOffsetInEveryLocale) {
    for (const char* locale : {"C", testing_support::NonEnglishLocales[0], testing_support::NonEnglishLocales[1]}) {
        testing_support::ScopedLocale scoped(locale);
        ASSERT_TRUE(scoped.active()) << locale;
        const std::string text = host::LocalDateText();
        ASSERT_EQ(text.size(), 25u) << text;
        // The year starts at offset 20, since "Wed Jun 30 21:49:08 " is 20 characters long.
        EXPECT_EQ(text.substr(20, 4), testing_support::YearFromClock()) << locale;
    }
}

}  // namespace
