// The time of day of a date-time value, to the millisecond.
#pragma once

#include <cstdint>

#include "time/CalendarTime.h"

struct TimeFields {
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    uint16_t millisecond;
};

// Rounds the fraction of the day to the nearest millisecond (a half to the
// even one). For values from LocalNow and UniversalNow this is exactly the
// millisecond they were composed from; a value less than half a millisecond
// before midnight would give hour 24, but no source makes one.
TimeFields SplitTime(TCalendarTime value);
