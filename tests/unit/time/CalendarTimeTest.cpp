// Composing date-time values and splitting them again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "time/CalendarTime.h"
#include "time/SplitTime.h"

namespace {

// The whole part counts days from 1899-12-30 and the fraction is the time of day, so noon adds
// 0.5, and 1970-01-01 lies 25569 days after the origin.
TEST(CalendarTimeTest, CountsDaysFrom1899December30) {
    EXPECT_EQ(ComposeCalendarTime({1899, 12, 30, 0, 0, 0, 0}), 0.0);
    EXPECT_EQ(ComposeCalendarTime({1899, 12, 31, 0, 0, 0, 0}), 1.0);
    EXPECT_EQ(ComposeCalendarTime({1970, 1, 1, 0, 0, 0, 0}), 25569.0);
    EXPECT_EQ(ComposeCalendarTime({2024, 1, 1, 0, 0, 0, 0}), 45292.0);
    EXPECT_EQ(ComposeCalendarTime({2024, 1, 1, 12, 0, 0, 0}), 45292.5);
}

// A count of seconds since 1970 and the date and time expected from it.
struct SecondsCase {
    int64_t seconds;
    CalendarFields fields;
};

// The cases sit on both sides of 2^31 and in 2100, which has no 29 February; -1 shows that
// negative counts go back to the previous day instead of toward zero.
const SecondsCase kSecondsCases[] = {
    {0, {1970, 1, 1, 0, 0, 0, 0}},
    {1704099907, {2024, 1, 1, 9, 5, 7, 0}},
    {2147483647, {2038, 1, 19, 3, 14, 7, 0}},
    {2147483648, {2038, 1, 19, 3, 14, 8, 0}},  // one past the 32-bit range
    {4107542400, {2100, 3, 1, 0, 0, 0, 0}},
    {253402300799, {9999, 12, 31, 23, 59, 59, 0}},
    {-1, {1969, 12, 31, 23, 59, 59, 0}},  // a clock not yet set, west of Greenwich
};

TEST(CalendarTimeTest, FieldsFromSecondsSince1970) {
    for (const SecondsCase& c : kSecondsCases) {
        SCOPED_TRACE(c.seconds);
        // Milliseconds are not compared, since whole seconds carry none.
        const CalendarFields fields = CalendarFieldsFromSeconds(c.seconds, 0);
        EXPECT_EQ(fields.year, c.fields.year);
        EXPECT_EQ(fields.month, c.fields.month);
        EXPECT_EQ(fields.day, c.fields.day);
        EXPECT_EQ(fields.hour, c.fields.hour);
        EXPECT_EQ(fields.minute, c.fields.minute);
        EXPECT_EQ(fields.second, c.fields.second);
    }
}

// Whatever millisecond of whatever day up to 9999 a value was composed
// from, the split gives it back exactly: rounding never reaches the next
// millisecond, and the last one of a day never becomes hour 24.
TEST(CalendarTimeTest, SplitGivesBackTheComposedMillisecond) {
    // A leap day, the 2038 limit, 2100 and the last day of 9999, so the day number grows from
    // 25569 to almost 3 million and leaves less precision for the fraction.
    const CalendarFields dates[] = {{1970, 1, 1, 0, 0, 0, 0},
                                    {2024, 2, 29, 0, 0, 0, 0},
                                    {2038, 1, 19, 0, 0, 0, 0},
                                    {2100, 3, 1, 0, 0, 0, 0},
                                    {9999, 12, 31, 0, 0, 0, 0}};
    for (CalendarFields fields : dates) {
        SCOPED_TRACE(std::to_string(fields.year) + "-" + std::to_string(fields.month) + "-" +
                     std::to_string(fields.day));
        // A step of 997 divides neither 1000 nor 60000, so the samples run through many different
        // milliseconds. Mirroring each one as 86399999 - millisecond also reaches the last
        // millisecond, 23:59:59.999, on the first pass.
        for (int64_t millisecond = 0; millisecond < 86400000; millisecond += 997) {
            for (int64_t ofDay : {millisecond, 86399999 - millisecond}) {
                fields.hour = static_cast<uint16_t>(ofDay / 3600000);
                fields.minute = static_cast<uint16_t>(ofDay / 60000 % 60);
                fields.second = static_cast<uint16_t>(ofDay / 1000 % 60);
                fields.millisecond = static_cast<uint16_t>(ofDay % 1000);
                // Only the time of day is compared; the loop copy keeps its date while these four
                // fields are overwritten.
                const TimeFields split = SplitTime(ComposeCalendarTime(fields));
                ASSERT_EQ(split.hour, fields.hour) << ofDay;
                ASSERT_EQ(split.minute, fields.minute) << ofDay;
                ASSERT_EQ(split.second, fields.second) << ofDay;
                ASSERT_EQ(split.millisecond, fields.millisecond) << ofDay;
            }
        }
    }
}

TEST(CalendarTimeTest, SplitRoundsHalfMillisecondsToEven) {
    // The two asserts confirm that these fractions scale back to exact halves. 1.5 and 2.5 both
    // giving 2 then shows that a tie goes to the even millisecond, not upward.
    const double oneAndAHalf = 1.5 / 86400000.0;
    const double twoAndAHalf = 2.5 / 86400000.0;
    ASSERT_EQ(oneAndAHalf * 86400000.0, 1.5);
    ASSERT_EQ(twoAndAHalf * 86400000.0, 2.5);
    EXPECT_EQ(SplitTime(oneAndAHalf).millisecond, 2);
    EXPECT_EQ(SplitTime(twoAndAHalf).millisecond, 2);
}

}  // namespace
