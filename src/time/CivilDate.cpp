/*
 * Converts between Gregorian dates and day counts since 1970-01-01 through 400-year eras that
 * start on 0000-03-01. FloorDiv puts negative years and days into the right era, and CivilFromDays
 * undoes DaysFromCivil step by step.
 */
#include "time/CivilDate.h"

#include "time/FloorDivision.h"

namespace {

// The calendar repeats every 400 years (146,097 days). Counting years from
// March puts the leap day last, so a day of the year maps to its month with
// one linear formula.
constexpr int64_t kDaysPerEra = 146097;
constexpr int64_t kDaysFromEraStartToUnixEpoch = 719468;  // 0000-03-01 to 1970-01-01

}  // namespace

bool IsLeapYear(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int32_t DaysInMonth(int64_t year, int32_t month) {
    static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int64_t DaysFromCivil(int64_t year, int32_t month, int32_t day) {
    const int64_t marchYear = month <= 2 ? year - 1 : year;
    const int64_t era = FloorDiv(marchYear, 400);
    const int64_t yearOfEra = marchYear - era * 400;
    const int64_t marchMonth = month > 2 ? month - 3 : month + 9;
    // (153 * m + 2) / 5 is the day of the March-based year on which month m starts: m = 1 (April)
    // gives 31, m = 11 (February) gives 337.
    const int64_t dayOfYear = (153 * marchMonth + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Worked: 1970-01-01 is March year 1969, era 4, year of era 369, day of year 306, so day of
    // era 135080; 4 * 146097 + 135080 = 719468, giving 0.
    return era * kDaysPerEra + dayOfEra - kDaysFromEraStartToUnixEpoch;
}

CivilDate CivilFromDays(int64_t days) {
    const int64_t shifted = days + kDaysFromEraStartToUnixEpoch;
    const int64_t era = FloorDiv(shifted, kDaysPerEra);
    const int64_t dayOfEra = shifted - era * kDaysPerEra;
    // Leap days are removed before dividing by 365; the era's last day, 146096, still gives year
    // 399.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t marchMonth = (5 * dayOfYear + 2) / 153;
    const int32_t day = static_cast<int32_t>(dayOfYear - (153 * marchMonth + 2) / 5 + 1);
    const int32_t month = static_cast<int32_t>(marchMonth < 10 ? marchMonth + 3 : marchMonth - 9);
    // Years count from March, so January and February belong to the next calendar year.
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

// Adding 4 puts day 0 on Thursday; FloorMod keeps earlier days in 0 to 6, so day -1 gives 3.
int32_t WeekdayFromDays(int64_t days) {
    // 1970-01-01 was a Thursday.
    return static_cast<int32_t>(FloorMod(days + 4, 7));
}
