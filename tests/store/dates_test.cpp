/*
 * Checks the strict reading of a date into a day number counted from 1970-01-01, and the signed
 * distance in days from today.
 */
#include "core/store/dates.h"

#include <gtest/gtest.h>

#include "core/store/clock.h"

namespace duvarin {
namespace {

TEST(ReadDate, TakesOnlyRealDatesWrittenYearMonthDay) {
    EXPECT_EQ(read_date("1970-01-01"), 0);
    // Neighbouring dates must differ by one, here across a year's end.
    EXPECT_EQ(read_date("2026-12-31"), *read_date("2027-01-01") - 1);
    EXPECT_EQ(read_date("2028-02-29"), *read_date("2028-03-01") - 1);  // a leap day
    for (const char* bad : {"", "31/12/2026", "2026-13-01", "2026-02-30", "2027-02-29",
                            "2026-1-05", " 2026-01-05", "2026-01-05 ", "2026/01/05",
                            "2026-01-05T10:00", "abcd-ef-gh", "2026-00-10"})
        EXPECT_FALSE(read_date(bad)) << '"' << bad << '"';
}

TEST(DaysUntil, CountsFromTodayOnTheFirstTenCharacters) {
    clock::FixedClock at("2026-06-15T10:00:00");
    EXPECT_EQ(days_until("2026-06-15"), 0);
    EXPECT_EQ(days_until("2026-06-14"), -1);
    // 15 days left in June, 31 in July, 31 in August and 13 in September make 90.
    EXPECT_EQ(days_until("2026-09-13"), 90);
    EXPECT_EQ(days_until("2026-06-16T23:59:59"), 1);  // a moment counts by its day
    EXPECT_FALSE(days_until("2026-13-01"));
    EXPECT_FALSE(days_until("soon"));
}

}  // namespace
}  // namespace duvarin
