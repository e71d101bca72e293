// The date-time value of the clock: days since 1899-12-30 00:00, the whole
// part the date and the fraction the time of day. It carries no zone.
#pragma once

#include <cstdint>

using TCalendarTime = double;

// 1970-01-01 as a TCalendarTime date.
constexpr int64_t kUnixEpochCalendarDays = 25569;

struct CalendarFields {
    uint16_t year;
    uint16_t month;  // 1 to 12
    uint16_t day;    // 1 to 31
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    uint16_t millisecond;
};

// The fields of the instant that many seconds after 1970-01-01 00:00:00
// (before it when negative), with the given millisecond.
CalendarFields CalendarFieldsFromSeconds(int64_t seconds, uint16_t millisecond);

// The date as a whole number of days plus the time of day in milliseconds
// over 86,400,000; the division and that sum are the only rounding steps, so
// splitting the value again gives back exactly the same millisecond.
TCalendarTime ComposeCalendarTime(const CalendarFields& fields);
