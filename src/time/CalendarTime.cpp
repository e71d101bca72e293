/*
 * Converts seconds since 1970 into calendar fields, and composes fields into the clock's day-count
 * value, both by way of the civil-date day count.
 */
#include "time/CalendarTime.h"

#include "time/CivilDate.h"
#include "time/FloorDivision.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr double kMillisecondsPerDay = 86400000.0;

}  // namespace

CalendarFields CalendarFieldsFromSeconds(int64_t seconds, uint16_t millisecond) {
    // Floor division keeps instants before 1970 in the right day: -1 second gives day -1 and
    // second of day 86399, so 1969-12-31 23:59:59.
    const CivilDate date = CivilFromDays(FloorDiv(seconds, kSecondsPerDay));
    const int64_t secondOfDay = FloorMod(seconds, kSecondsPerDay);
    return {static_cast<uint16_t>(date.year),
            static_cast<uint16_t>(date.month),
            static_cast<uint16_t>(date.day),
            static_cast<uint16_t>(secondOfDay / 3600),
            static_cast<uint16_t>(secondOfDay % 3600 / 60),
            static_cast<uint16_t>(secondOfDay % 60),
            millisecond};
}

TCalendarTime ComposeCalendarTime(const CalendarFields& fields) {
    const int64_t date =
        DaysFromCivil(fields.year, fields.month, fields.day) + kUnixEpochCalendarDays;
    const int64_t millisecondOfDay = fields.hour * 3600000LL + fields.minute * 60000LL +
                                     fields.second * 1000LL + fields.millisecond;
    // Example: 1970-01-02 12:00 gives 1 + 25569 = 25570 days plus 43,200,000 / 86,400,000 = 0.5,
    // so 25570.5.
    return static_cast<double>(date) + static_cast<double>(millisecondOfDay) / kMillisecondsPerDay;
}
