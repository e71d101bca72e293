// The footer rules of zone files, in the POSIX TZ form with the
// extensions of RFC 8536.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "time/PosixTzRule.h"

namespace {

struct RuleCase {
    const char* rule;
    int64_t instant;
    int32_t offset;
    const char* when;  // the instant in universal time
};

const RuleCase kRuleCases[] = {
    {"CET-1CEST,M3.5.0,M10.5.0/3", 1711846799, 3600, "2024-03-31 00:59:59"},
    {"CET-1CEST,M3.5.0,M10.5.0/3", 1711846800, 7200, "2024-03-31 01:00:00"},
    {"CET-1CEST,M3.5.0,M10.5.0/3", 1729990799, 7200, "2024-10-27 00:59:59"},
    {"CET-1CEST,M3.5.0,M10.5.0/3", 1729990800, 3600, "2024-10-27 01:00:00"},
    {"CET-1CEST,M3.5.0,M10.5.0/3", -629942400, 3600, "1950-01-15 00:00:00"},
    {"CET-1CEST,M3.5.0,M10.5.0/3", -615513600, 7200, "1950-07-01 00:00:00"},
    {"CET-1CEST,M3.5.0,M10.5.0/3", 253386403200, 7200, "9999-07-01 00:00:00"},
    // Southern hemisphere: daylight saving time spans the new year.
    {"AEST-10AEDT,M10.1.0,M4.1.0/3", 1705276800, 39600, "2024-01-15 00:00:00"},
    {"AEST-10AEDT,M10.1.0,M4.1.0/3", 1712419199, 39600, "2024-04-06 15:59:59"},
    {"AEST-10AEDT,M10.1.0,M4.1.0/3", 1712419200, 36000, "2024-04-06 16:00:00"},
    {"AEST-10AEDT,M10.1.0,M4.1.0/3", 1721001600, 36000, "2024-07-15 00:00:00"},
    {"AEST-10AEDT,M10.1.0,M4.1.0/3", 1728143999, 36000, "2024-10-05 15:59:59"},
    {"AEST-10AEDT,M10.1.0,M4.1.0/3", 1728144000, 39600, "2024-10-05 16:00:00"},
    {"NZST-12NZDT-13,M9.5.0,M4.1.0/3", 1705276800, 46800, "2024-01-15 00:00:00"},
    {"NZST-12NZDT-13,M9.5.0,M4.1.0/3", 1721001600, 43200, "2024-07-15 00:00:00"},
    // Negative change times: 22:00 and 23:00 local on the day before.
    {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", 1711846799, -10800, "2024-03-31 00:59:59"},
    {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", 1711846800, -7200, "2024-03-31 01:00:00"},
    {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", 1729990799, -7200, "2024-10-27 00:59:59"},
    {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", 1729990800, -10800, "2024-10-27 01:00:00"},
    // Change times past midnight: 24:00 on Thursday 2061-03-31 is in April.
    {"EET-2EEST,M3.5.4/24,M10.5.5/25", 2879531999, 7200, "2061-03-31 21:59:59"},
    {"EET-2EEST,M3.5.4/24,M10.5.5/25", 2879532000, 10800, "2061-03-31 22:00:00"},
    {"EET-2EEST,M3.5.4/24,M10.5.5/25", 2897762399, 10800, "2061-10-28 21:59:59"},
    {"EET-2EEST,M3.5.4/24,M10.5.5/25", 2897762400, 7200, "2061-10-28 22:00:00"},
    // Without a time the change is at 02:00 local.
    {"EST5EDT,M3.2.0,M11.1.0", 1710053999, -18000, "2024-03-10 06:59:59"},
    {"EST5EDT,M3.2.0,M11.1.0", 1710054000, -14400, "2024-03-10 07:00:00"},
    {"EST5EDT,M3.2.0,M11.1.0", 1730613599, -14400, "2024-11-03 05:59:59"},
    {"EST5EDT,M3.2.0,M11.1.0", 1730613600, -18000, "2024-11-03 06:00:00"},
    // Jn never counts 29 February: J60 is 1 March in every year.
    {"EST5EDT,J60/0,J300/0", 1709182800, -18000, "2024-02-29 05:00:00"},
    {"EST5EDT,J60/0,J300/0", 1709269199, -18000, "2024-03-01 04:59:59"},
    {"EST5EDT,J60/0,J300/0", 1709269200, -14400, "2024-03-01 05:00:00"},
    {"EST5EDT,J60/0,J300/0", 1677646800, -14400, "2023-03-01 05:00:00"},
    // n counts from 0 and counts 29 February: 59 is 29 February in 2024.
    {"EST5EDT,59/0,300/0", 1709182799, -18000, "2024-02-29 04:59:59"},
    {"EST5EDT,59/0,300/0", 1709182800, -14400, "2024-02-29 05:00:00"},
    {"EST5EDT,59/0,300/0", 1677646799, -18000, "2023-03-01 04:59:59"},
    {"EST5EDT,59/0,300/0", 1677646800, -14400, "2023-03-01 05:00:00"},
    // Daylight saving time all year: one year's end is the next one's start.
    {"EST5EDT,0/0,J365/25", 1703998799, -14400, "2023-12-31 04:59:59"},
    {"EST5EDT,0/0,J365/25", 1719748800, -14400, "2024-06-30 12:00:00"},
    {"EST5EDT,0/0,J365/25", 1735707599, -14400, "2025-01-01 04:59:59"},
    {"EST5EDT,0/0,J365/25", 1735707600, -14400, "2025-01-01 05:00:00"},
    // Offsets with minutes, changes at 24:00.
    {"<+0330>-3:30<+0430>-4:30,J79/24,J263/24", 1710966599, 12600, "2024-03-20 20:29:59"},
    {"<+0330>-3:30<+0430>-4:30,J79/24,J263/24", 1710966600, 16200, "2024-03-20 20:30:00"},
    {"<+0330>-3:30<+0430>-4:30,J79/24,J263/24", 1726860599, 16200, "2024-09-20 19:29:59"},
    {"<+0330>-3:30<+0430>-4:30,J79/24,J263/24", 1726860600, 12600, "2024-09-20 19:30:00"},
    // No daylight saving time.
    {"<+03>-3", 1721001600, 10800, "2024-07-15 00:00:00"},
    {"UTC0", 1721001600, 0, "2024-07-15 00:00:00"},
    {"<-0930>9:30", 1721001600, -34200, "2024-07-15 00:00:00"},
    {"XXX+12:30:15", 1721001600, -45015, "2024-07-15 00:00:00"},
    {"<+1245>-12:45", 1721001600, 45900, "2024-07-15 00:00:00"},
};

TEST(PosixTzRuleTest, OffsetsAtAndAroundChanges) {
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE(std::string(c.rule) + " at " + c.when + " UTC");
        const std::optional<PosixTzRule> rule = PosixTzRule::Parse(c.rule);
        ASSERT_TRUE(rule.has_value());
        EXPECT_EQ(rule->OffsetAt(c.instant), c.offset);
    }
}

TEST(PosixTzRuleTest, InstantsAtTheEndsOf64BitsGiveOneOfTheRulesOffsets) {
    const PosixTzRule rule = *PosixTzRule::Parse("CET-1CEST,M3.5.0,M10.5.0/3");
    for (int64_t instant :
         {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
        SCOPED_TRACE(instant);
        const int32_t offset = rule.OffsetAt(instant);
        EXPECT_TRUE(offset == 3600 || offset == 7200) << offset;
    }
}

TEST(PosixTzRuleTest, RejectsTextsThatAreNotACompleteRule) {
    for (const char* text : {
             "",
             "CE",                            // name too short
             "CET",                           // no offset
             "<AB>3",                         // quoted name too short
             "<+03-3",                        // quote not closed
             "CET-25",                        // offset beyond 24 hours
             "CET-1:60",                      // minutes beyond 59
             "CET-1x",                        // trailing text
             "CET-1CEST",                     // daylight saving without rule
             "CET-1CEST,M3.5.0",              // no end of daylight saving
             "CET-1CEST,M13.5.0,M10.5.0",     // month 13
             "CET-1CEST,M0.5.0,M10.5.0",      // month 0
             "CET-1CEST,M3.6.0,M10.5.0",      // week 6
             "CET-1CEST,M3.0.0,M10.5.0",      // week 0
             "CET-1CEST,M3.5.7,M10.5.0",      // weekday 7
             "CET-1CEST,M3.5,M10.5.0",        // weekday missing
             "CET-1CEST,M3.5.0,M10.5.0/168",  // change time beyond 167 hours
             "CET-1CEST,J0,J365",             // Julian day 0
             "CET-1CEST,366,J365",            // day 366
             "CET-1CEST,M3.5.0,M10.5.0 ",     // trailing blank
             "CET-1CEST,M3.5.0/,M10.5.0",     // empty time
             "CET-1CEST-2-3,M3.5.0,M10.5.0",  // two daylight offsets
         }) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        EXPECT_FALSE(PosixTzRule::Parse(text).has_value());
    }
}

}  // namespace
