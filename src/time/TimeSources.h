// The current date and time as the clock shows it.
#pragma once

#include <cstdint>

#include "time/CalendarTime.h"
#include "time/ClockSource.h"
#include "time/ZoneRules.h"

// The reading moved by the zone's offset at that very instant, so that a
// daylight-saving change while the program runs shows at once. The part of
// a millisecond is dropped, never rounded up.
TCalendarTime LocalTimeOf(const ClockReading& reading, const ZoneRules& zone);

// One reading of the clock, in the zone that LoadZoneOffset read.
TCalendarTime LocalNow(const ClockSource& clock = SystemClock());

// One reading of the clock, with no offset.
TCalendarTime UniversalNow(const ClockSource& clock = SystemClock());
