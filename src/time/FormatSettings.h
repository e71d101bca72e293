// The names and separators the clock's texts are made of. They are fixed in
// the program and English whatever the locale: the clock shows the same
// texts on every system.
#pragma once

#include <array>
#include <string_view>

using TMonthNameArray = std::array<std::string_view, 12>;  // January first
using TWeekNameArray = std::array<std::string_view, 7>;    // Sunday first

struct TFormatSettings {
    char TimeSeparator;
    TMonthNameArray ShortMonthNames;
    TWeekNameArray LongDayNames;
};

inline constexpr TFormatSettings DefaultFormatSettings{
    ':',
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
};
