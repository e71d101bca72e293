/*
 * Checks the conversion between civil dates and counts of days since 1970-01-01 in both
 * directions, with weekdays and leap-year rules. It uses known dates and a walk over every day
 * from year 1 to the end of year 10000.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "time/CivilDate.h"

namespace {

struct KnownDay {
    int64_t days;  // since 1970-01-01
    CivilDate date;
    int32_t weekday;  // 0 = Sunday
};

// Day -719162 is 1 January of year 1 in the Gregorian calendar extended backwards; 1970-01-01 was
// a Thursday, weekday 4.
const KnownDay kKnownDays[] = {
    {0, {1970, 1, 1}, 4},         {-1, {1969, 12, 31}, 3},
    {-25569, {1899, 12, 30}, 6},  {-25508, {1900, 3, 1}, 4},  // 1900 is no leap year
    {11016, {2000, 2, 29}, 2},                                // 2000 is one
    {19782, {2024, 2, 29}, 4},    {24855, {2038, 1, 19}, 2},
    {47541, {2100, 3, 1}, 1},  // 2100 is no leap year
    {2932896, {9999, 12, 31}, 5}, {-719162, {1, 1, 1}, 1},
};

TEST(CivilDateTest, KnownDaysAndWeekdays) {
    for (const KnownDay& known : kKnownDays) {
        SCOPED_TRACE(std::to_string(known.date.year) + "-" + std::to_string(known.date.month) +
                     "-" + std::to_string(known.date.day));
        EXPECT_EQ(DaysFromCivil(known.date.year, known.date.month, known.date.day), known.days);
        const CivilDate date = CivilFromDays(known.days);
        EXPECT_EQ(date.year, known.date.year);
        EXPECT_EQ(date.month, known.date.month);
        EXPECT_EQ(date.day, known.date.day);
        EXPECT_EQ(WeekdayFromDays(known.days), known.weekday);
    }
}

// Walking day by day from year 1 to beyond 9999, each date follows from the
// one before by the month lengths alone, and counts back to its own day.
TEST(CivilDateTest, ConsecutiveDaysFollowTheMonthLengths) {
    CivilDate expected{1, 1, 1};
    // The end bound is 10001-01-01, so year 10000 is walked too, and ASSERT stops at the first
    // wrong day rather than reporting millions.
    for (int64_t days = DaysFromCivil(1, 1, 1); days < DaysFromCivil(10001, 1, 1); ++days) {
        const CivilDate date = CivilFromDays(days);
        ASSERT_EQ(date.year, expected.year) << days;
        ASSERT_EQ(date.month, expected.month) << days;
        ASSERT_EQ(date.day, expected.day) << days;
        ASSERT_EQ(DaysFromCivil(date.year, date.month, date.day), days);
        // The expected date advances by DaysInMonth alone, independently of CivilFromDays, so both
        // have to agree on every month length.
        if (++expected.day > DaysInMonth(expected.year, expected.month)) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
    }
}

// The century rule: 1900 and 2100 are not leap years, while 2000 is, because it divides by 400.
TEST(CivilDateTest, LeapYears) {
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_FALSE(IsLeapYear(2100));
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
}

}  // namespace
