/*
 * Turns a clock reading into a calendar time value, adding the zone's offset for local time;
 * microseconds become whole milliseconds by integer division.
 */
#include "time/TimeSources.h"

#include "time/LocalZone.h"

namespace {

TCalendarTime CalendarTimeOf(int64_t seconds, int32_t microseconds) {
    return ComposeCalendarTime(
        CalendarFieldsFromSeconds(seconds, static_cast<uint16_t>(microseconds / 1000)));
}

}  // namespace

TCalendarTime LocalTimeOf(const ClockReading& reading, const ZoneRules& zone) {
    // The offset is looked up at the universal instant and then added to it.
    return CalendarTimeOf(reading.seconds + zone.OffsetAt(reading.seconds), reading.microseconds);
}

TCalendarTime LocalNow(const ClockSource& clock) {
    return LocalTimeOf(clock.Read(), LocalZone());
}

TCalendarTime UniversalNow(const ClockSource& clock) {
    const ClockReading reading = clock.Read();
    return CalendarTimeOf(reading.seconds, reading.microseconds);
}
