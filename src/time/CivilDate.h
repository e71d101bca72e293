// Dates of the proleptic Gregorian calendar as day counts since 1970-01-01.
// Everything is 64-bit, so any instant a 64-bit clock can give has a date.
#pragma once

#include <cstdint>

struct CivilDate {
    int64_t year;
    int32_t month;  // 1 to 12
    int32_t day;    // 1 to 31
};

bool IsLeapYear(int64_t year);
int32_t DaysInMonth(int64_t year, int32_t month);

// Days from 1970-01-01 to the given date; negative before it.
int64_t DaysFromCivil(int64_t year, int32_t month, int32_t day);

// The date that many days after (or before) 1970-01-01.
CivilDate CivilFromDays(int64_t days);

// 0 for Sunday to 6 for Saturday.
int32_t WeekdayFromDays(int64_t days);
