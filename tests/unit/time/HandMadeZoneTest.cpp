// The choice of the local time type, on small files made by hand so that
// each case holds exactly the types and transitions it is about.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "TzifBuilder.h"
#include "ZoneFixtures.h"

namespace {

// The first field is the offset OffsetAt returns, in seconds east of universal time; the second
// marks daylight time.
constexpr TzifType kSummer{7200, true};
constexpr TzifType kWinter{3600, false};
constexpr TzifType kHalfHour{1800, false};
constexpr int64_t kSpringChange = 1711846800;                            // 2024-03-31 01:00:00 UTC
constexpr int64_t kAutumnChange = 1729990800;                            // 2024-10-27 01:00:00 UTC
// The lowest value a 32-bit transition time can hold, tested both at that second and one second
// before it.
constexpr int64_t kEarliest32Bit = std::numeric_limits<int32_t>::min();  // 1901-12-13 20:45:52 UTC

// One table row: the types and transitions, an instant, and the offset expected at it.
struct TypeChoiceCase {
    const char* what;
    TzifData data;
    int64_t instant;
    int32_t offset;
};

// Before the only transition, which leads to kHalfHour, the answer is 3600 from kWinter, the first
// type not marked as daylight, rather than 1800. With every type marked as daylight, the first
// type, 7200, is used.
const TypeChoiceCase kTypeChoiceCases[] = {
    {"no types: universal time", {{}, {}, {}}, kSpringChange, 0},
    {"no transitions: the first standard type", {{}, {}, {kSummer, kWinter, kHalfHour}}, 0, 3600},
    {"no transitions, all daylight: the first type", {{}, {}, {kSummer, {5400, true}}}, 0, 7200},
    {"before the first transition: the first standard type, not the one it leads to",
     {{kSpringChange}, {2}, {kSummer, kWinter, kHalfHour}},
     kSpringChange - 1,
     3600},
    {"exactly at a transition: its type",
     {{kSpringChange}, {2}, {kSummer, kWinter, kHalfHour}},
     kSpringChange,
     1800},
    {"long after the last transition: its type",
     {{kSpringChange}, {2}, {kSummer, kWinter, kHalfHour}},
     kSpringChange + 4'000'000'000LL,
     1800},
    {"one second before the second transition: the first one's type",
     {{kSpringChange, kAutumnChange}, {0, 1}, {kSummer, kWinter}},
     kAutumnChange - 1,
     7200},
    {"at the second transition",
     {{kSpringChange, kAutumnChange}, {0, 1}, {kSummer, kWinter}},
     kAutumnChange,
     3600},
    {"a transition at the earliest 32-bit time",
     {{kEarliest32Bit}, {1}, {kWinter, kSummer}},
     kEarliest32Bit,
     7200},
    {"one second before the earliest 32-bit time",
     {{kEarliest32Bit}, {1}, {kWinter, kSummer}},
     kEarliest32Bit - 1,
     3600},
};

// The same rules hold for a file of the first format and for the 64-bit
// block of a later one whose footer gives no rule.
TEST(HandMadeZoneTest, ChoosesTheTypeInForceInEitherBlock) {
    // Each case is checked twice, once as a first-format file and once as the 64-bit block of a
    // later one.
    for (const TypeChoiceCase& c : kTypeChoiceCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseZoneBytes(MakeVersion1Zone(c.data)).OffsetAt(c.instant), c.offset);
        // The placeholder 32-bit block has one type with offset 0, so any result drawn from it
        // instead of the 64-bit block would show up as 0. The "\n\n" footer holds an empty rule.
        const TzifData placeholder{{}, {}, {{0, false}}};
        EXPECT_EQ(ParseZoneBytes(MakeVersion2Zone(placeholder, c.data, "\n\n")).OffsetAt(c.instant),
                  c.offset);
    }
}

TEST(HandMadeZoneTest, LaterVersionsAreReadFromThe64BitBlock) {
    // The 32-bit block claims 1800 from the same instant, and the expected 3600 and 7200 show that
    // only the 64-bit block is read.
    const TzifData block32{{kSpringChange}, {0}, {kHalfHour}};
    const TzifData block64{{kSpringChange}, {1}, {kWinter, kSummer}};
    const ZoneRules zone = ParseZoneBytes(MakeVersion2Zone(block32, block64, "\n\n"));
    EXPECT_EQ(zone.OffsetAt(kSpringChange - 1), 3600);
    EXPECT_EQ(zone.OffsetAt(kSpringChange), 7200);
}

TEST(HandMadeZoneTest, FooterRuleTakesOverAfterTheLastTransition) {
    // After the last transition the rule decides. It gives summer time until the October change,
    // then 3600, and summer time again in 2038.
    const TzifData block64{{kSpringChange}, {1}, {kWinter, kSummer}};
    const ZoneRules zone =
        ParseZoneBytes(MakeVersion2Zone({}, block64, "\nCET-1CEST,M3.5.0,M10.5.0/3\n"));
    EXPECT_EQ(zone.OffsetAt(kSpringChange), 7200);
    EXPECT_EQ(zone.OffsetAt(kAutumnChange - 1), 7200);
    EXPECT_EQ(zone.OffsetAt(kAutumnChange), 3600);
    EXPECT_EQ(zone.OffsetAt(2153350800), 7200);  // 2038-03-28 01:00:00 UTC
}

TEST(HandMadeZoneTest, FooterRuleIsNotUsedBeforeOrWithoutTransitions) {
    // At the last transition its own type still gives 7200; from one second later the rule's fixed
    // 18000 applies.
    const TzifData withTransition{{kSpringChange}, {1}, {kWinter, kSummer}};
    const ZoneRules zone = ParseZoneBytes(MakeVersion2Zone({}, withTransition, "\n<+05>-5\n"));
    EXPECT_EQ(zone.OffsetAt(kSpringChange - 1), 3600);
    EXPECT_EQ(zone.OffsetAt(kSpringChange), 7200);
    EXPECT_EQ(zone.OffsetAt(kSpringChange + 1), 18000);

    // With no transitions the footer is ignored; the answer is the first standard type, 3600, and
    // not the rule's 18000 or the first type's 7200.
    const TzifData withoutTransitions{{}, {}, {kSummer, kWinter}};
    const ZoneRules fixed = ParseZoneBytes(MakeVersion2Zone({}, withoutTransitions, "\n<+05>-5\n"));
    EXPECT_EQ(fixed.OffsetAt(kSpringChange), 3600);
}

// Without a usable rule the last transition's type stays in force: here a
// summer type, where the rule would have given winter time.
TEST(HandMadeZoneTest, UnusableFooterKeepsTheLastTransitionsType) {
    const TzifData block64{{kSpringChange}, {1}, {kWinter, kSummer}};
    const int64_t winter = 1733011200;  // 2024-12-01 00:00:00 UTC
    // These footers are text that is not a rule, an empty rule, no surrounding newlines, a missing
    // newline at one end, and daylight time named without a rule.
    for (const char* footer : {"\nnot a rule\n", "\n\n", "", "\nCET-1CEST,M3.5.0,M10.5.0/3",
                               "CET-1CEST,M3.5.0,M10.5.0/3\n", "\nCET-1CEST\n"}) {
        SCOPED_TRACE(std::string("footer \"") + footer + "\"");
        // 2024-12-01 lies after the October change, so the rule would have given 3600; 7200 shows
        // the footer was dropped.
        EXPECT_EQ(ParseZoneBytes(MakeVersion2Zone({}, block64, footer)).OffsetAt(winter), 7200);
    }
}

}  // namespace
