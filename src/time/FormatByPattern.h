// Date-time texts such as "09:05", " 07", "2024-Jan-01" and "Monday".
#pragma once

#include <string>
#include <string_view>

#include "time/CalendarTime.h"

// Letters are matched without regard to case and a run of one letter is one
// token: "y" the year, "m" the month ("mmm" its short name) or, right after
// an hour token with at most a ":" between, the minute; "d" the day ("dddd"
// the weekday's long name), "h" the hour on the 24-hour clock, "s" the
// second. A number has at least as many digits as its token has letters.
// ":" becomes the time separator; anything else is copied as it stands.
// Names and separators come from DefaultFormatSettings.
std::string FormatByPattern(std::string_view pattern, TCalendarTime value);
