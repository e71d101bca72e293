// From a clock reading to the four texts of the clock: the sources, the
// split and the formatting together.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ZoneFixtures.h"
#include "time/FormatByPattern.h"
#include "time/LocalZone.h"
#include "time/SplitTime.h"
#include "time/TimeSources.h"

namespace {

// A clock that returns the one reading it was built with on every Read, so a test fixes the
// instant that UniversalNow turns into a calendar time.
class FakeClock : public ClockSource {
  public:
    explicit FakeClock(ClockReading reading) : reading_(reading) {}
    ClockReading Read() const override { return reading_; }

  private:
    ClockReading reading_;
};

// One row of the table below: the reading, which zone converts it, the fields SplitTime must give,
// and the texts FormatByPattern must give for the four patterns in the test.
struct TextsCase {
    const char* what;
    // Whole seconds since 1970 in universal time and the microseconds within that second.
    ClockReading reading;
    bool inBerlin;  // else universal time
    // The expected hour, minute, second and millisecond.
    TimeFields split;
    const char* hoursAndMinutes;
    const char* seconds;
    const char* date;
    const char* weekday;
};

// Microseconds are cut to whole milliseconds and never rounded up, so 999999 gives 999, not the
// next second. The Berlin rows read the slim fixture, whose later changes come from its footer
// rule. The 2090 row checks that rule: 12:00 UTC plus 7200 is 14:00.
const TextsCase kTextsCases[] = {
    {"2024-01-01 09:05:07.250",
     {1704099907, 250000},
     false,
     {9, 5, 7, 250},
     "09:05",
     " 07",
     "2024-Jan-01",
     "Monday"},
    {"999,999 microseconds stay in their second",
     {1704099907, 999999},
     false,
     {9, 5, 7, 999},
     "09:05",
     " 07",
     "2024-Jan-01",
     "Monday"},
    {"2024-02-29 12:00",
     {1709208000, 0},
     false,
     {12, 0, 0, 0},
     "12:00",
     " 00",
     "2024-Feb-29",
     "Thursday"},
    {"2000-01-01 00:00",
     {946684800, 0},
     false,
     {0, 0, 0, 0},
     "00:00",
     " 00",
     "2000-Jan-01",
     "Saturday"},
    {"13:00 on the 24-hour clock",
     {1704114000, 0},
     false,
     {13, 0, 0, 0},
     "13:00",
     " 00",
     "2024-Jan-01",
     "Monday"},
    {"00:07", {1704067620, 0}, false, {0, 7, 0, 0}, "00:07", " 00", "2024-Jan-01", "Monday"},
    {"last reading before midnight",
     {1735689599, 999999},
     false,
     {23, 59, 59, 999},
     "23:59",
     " 59",
     "2024-Dec-31",
     "Tuesday"},
    {"first reading after midnight",
     {1735689600, 0},
     false,
     {0, 0, 0, 0},
     "00:00",
     " 00",
     "2025-Jan-01",
     "Wednesday"},
    {"2038-01-19 03:14:08, past the 32-bit range",
     {2147483648, 0},
     false,
     {3, 14, 8, 0},
     "03:14",
     " 08",
     "2038-Jan-19",
     "Tuesday"},
    {"2100-03-01, after a century year without leap day",
     {4107542400, 0},
     false,
     {0, 0, 0, 0},
     "00:00",
     " 00",
     "2100-Mar-01",
     "Monday"},
    {"9999-12-31 23:59:59.999",
     {253402300799, 999000},
     false,
     {23, 59, 59, 999},
     "23:59",
     " 59",
     "9999-Dec-31",
     "Friday"},
    {"Berlin, 2023-12-31 22:59:59.500 UTC: offset 3600, still the old year",
     {1704063599, 500000},
     true,
     {23, 59, 59, 500},
     "23:59",
     " 59",
     "2023-Dec-31",
     "Sunday"},
    {"Berlin, 2023-12-31 23:00:00 UTC: the local date moves",
     {1704063600, 0},
     true,
     {0, 0, 0, 0},
     "00:00",
     " 00",
     "2024-Jan-01",
     "Monday"},
    {"Berlin, 2024-03-31 00:59:59 UTC: last second of winter time",
     {1711846799, 0},
     true,
     {1, 59, 59, 0},
     "01:59",
     " 59",
     "2024-Mar-31",
     "Sunday"},
    {"Berlin, 2024-03-31 01:00:00 UTC: summer time at once",
     {1711846800, 0},
     true,
     {3, 0, 0, 0},
     "03:00",
     " 00",
     "2024-Mar-31",
     "Sunday"},
    {"Berlin, 2090-07-15 12:00:00 UTC",
     {3803803200, 0},
     true,
     {14, 0, 0, 0},
     "14:00",
     " 00",
     "2090-Jul-15",
     "Saturday"},
};

TEST(TimeTextsTest, SplitAndFourTextsOfAReading) {
    // Loaded once for all rows; only the rows with inBerlin use it.
    const ZoneRules berlin = LoadZoneFixture("slim", "Berlin");
    for (const TextsCase& c : kTextsCases) {
        SCOPED_TRACE(c.what);
        // Berlin rows go through the zone. The others take the reading as universal time through a
        // FakeClock, so both sources feed the same split and formatting checks.
        const TCalendarTime value =
            c.inBerlin ? LocalTimeOf(c.reading, berlin) : UniversalNow(FakeClock(c.reading));
        const TimeFields split = SplitTime(value);
        EXPECT_EQ(split.hour, c.split.hour);
        EXPECT_EQ(split.minute, c.split.minute);
        EXPECT_EQ(split.second, c.split.second);
        EXPECT_EQ(split.millisecond, c.split.millisecond);
        EXPECT_EQ(FormatByPattern("hh:mm", value), c.hoursAndMinutes);
        // The blank before ss is copied as it stands, giving " 07" rather than "07".
        EXPECT_EQ(FormatByPattern(" ss", value), c.seconds);
        // Three m letters give the month's short name, while two after hh give minutes.
        EXPECT_EQ(FormatByPattern("yyyy-mmm-dd", value), c.date);
        EXPECT_EQ(FormatByPattern("dddd", value), c.weekday);
    }
}

TEST(TimeTextsTest, SourcesComposeWholeMilliseconds) {
    const FakeClock clock({1704099907, 250999});  // 2024-01-01 09:05:07.250999 UTC
    // 9 h 5 min 7.250 s is 32707250 ms of the 86400000 in a day, added as a fraction to 45292
    // whole days. The last 999 microseconds are dropped.
    EXPECT_EQ(UniversalNow(clock), 45292.0 + 32707250.0 / 86400000.0);
    // A default ZoneRules adds no offset, so local time equals universal time.
    EXPECT_EQ(LocalTimeOf(clock.Read(), ZoneRules()), UniversalNow(clock));
    // The fat Berlin file adds 3600000 ms in January: 32707250 + 3600000 = 36307250.
    EXPECT_EQ(LocalTimeOf(clock.Read(), LoadZoneFixture("fat", "Berlin")),
              45292.0 + 36307250.0 / 86400000.0);
}

TEST(TimeTextsTest, LocalNowUsesTheLoadedZone) {
    const FakeClock clock({1721044800, 0});  // 2024-07-15 12:00:00 UTC
    // The comparison is with whatever LocalZone holds, so the test needs no particular system
    // zone.
    EXPECT_EQ(LocalNow(clock), LocalTimeOf(clock.Read(), LocalZone()));
}

TEST(TimeTextsTest, PatternLettersMatchInEitherCase) {
    const TCalendarTime value = UniversalNow(FakeClock({1704099907, 250000}));
    // MM after hours still gives minutes.
    EXPECT_EQ(FormatByPattern("HH:MM", value), "09:05");
    EXPECT_EQ(FormatByPattern("hH:Mm", value), "09:05");
    EXPECT_EQ(FormatByPattern(" SS", value), " 07");
    EXPECT_EQ(FormatByPattern("YYYY-MMM-DD", value), "2024-Jan-01");
    EXPECT_EQ(FormatByPattern("DDDD", value), "Monday");
}

}  // namespace
