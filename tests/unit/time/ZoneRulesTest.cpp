// Zone files as zic writes them, fat and slim, read into ZoneRules.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <span>
#include <string>

#include "ZoneFixtures.h"
#include "time/TzifHeader.h"

namespace {

struct ZoneEdge {
    const char* zone;
    int64_t instant;
    int32_t offset;
    const char* when;  // the instant in universal time
};

// Changes at t - 1 and t, from the 19th century to beyond 2038. Slim files
// give every change after 1996 (Berlin), 1980 (Nuuk) or 2008 (Sydney) by
// their footer rule.
const ZoneEdge kZoneEdges[] = {
    {"Berlin", -2840140800, 3208, "1880-01-01 00:00:00, before the first transition: LMT"},
    {"Berlin", -2422054409, 3208, "1893-03-31 23:06:31"},
    {"Berlin", -2422054408, 3600, "1893-03-31 23:06:32, LMT to CET"},
    {"Berlin", -2147472000, 3600, "1901-12-14 00:00:00"},
    {"Berlin", 228877199, 3600, "1977-04-03 00:59:59"},
    {"Berlin", 228877200, 7200, "1977-04-03 01:00:00, first summer time"},
    {"Berlin", 811904399, 7200, "1995-09-24 00:59:59"},
    {"Berlin", 811904400, 3600, "1995-09-24 01:00:00"},
    {"Berlin", 846377999, 7200, "1996-10-27 00:59:59"},
    {"Berlin", 846378000, 3600, "1996-10-27 01:00:00, first October end"},
    {"Berlin", 1705320000, 3600, "2024-01-15 12:00:00, winter"},
    {"Berlin", 1711846799, 3600, "2024-03-31 00:59:59"},
    {"Berlin", 1711846800, 7200, "2024-03-31 01:00:00"},
    {"Berlin", 1721044800, 7200, "2024-07-15 12:00:00, summer"},
    {"Berlin", 1729990799, 7200, "2024-10-27 00:59:59"},
    {"Berlin", 1729990800, 3600, "2024-10-27 01:00:00"},
    {"Berlin", 2140045199, 7200, "2037-10-25 00:59:59"},
    {"Berlin", 2140045200, 3600, "2037-10-25 01:00:00, the fat file's last transition"},
    {"Berlin", 2153350799, 3600, "2038-03-28 00:59:59"},
    {"Berlin", 2153350800, 7200, "2038-03-28 01:00:00, after the 32-bit range"},
    {"Berlin", 3803803200, 7200, "2090-07-15 12:00:00"},
    {"Berlin", 4128627599, 7200, "2100-10-31 00:59:59"},
    {"Berlin", 4128627600, 3600, "2100-10-31 01:00:00"},
    {"Berlin", 16732659599, 3600, "2500-03-28 00:59:59"},
    {"Berlin", 16732659600, 7200, "2500-03-28 01:00:00"},
    {"Nuuk", -1686083585, -12416, "1916-07-28 03:26:55, LMT"},
    {"Nuuk", -1686083584, -10800, "1916-07-28 03:26:56"},
    {"Nuuk", 1711846799, -10800, "2024-03-31 00:59:59"},
    {"Nuuk", 1711846800, -7200, "2024-03-31 01:00:00, 22:00 local the day before"},
    {"Nuuk", 2531955599, -10800, "2050-03-27 00:59:59"},
    {"Nuuk", 2531955600, -7200, "2050-03-27 01:00:00"},
    {"Sydney", 1198540800, 36000, "2007-12-25 00:00:00, before the rules start"},
    {"Sydney", 1223135999, 36000, "2008-10-04 15:59:59"},
    {"Sydney", 1223136000, 39600, "2008-10-04 16:00:00, first summer time"},
    {"Sydney", 1712419199, 39600, "2024-04-06 15:59:59"},
    {"Sydney", 1712419200, 36000, "2024-04-06 16:00:00"},
    {"Sydney", 1728143999, 36000, "2024-10-05 15:59:59"},
    {"Sydney", 1728144000, 39600, "2024-10-05 16:00:00"},
    {"Sydney", 2532527999, 39600, "2050-04-02 15:59:59"},
    {"Sydney", 2532528000, 36000, "2050-04-02 16:00:00"},
    {"Late", 1711663199, 7200, "2024-03-28 21:59:59"},
    {"Late", 1711663200, 10800, "2024-03-28 22:00:00, 24:00 local"},
    {"Late", 1729893599, 10800, "2024-10-25 21:59:59"},
    {"Late", 1729893600, 7200, "2024-10-25 22:00:00, 25:00 local"},
    {"Late", 2879531999, 7200, "2061-03-31 21:59:59"},
    {"Late", 2879532000, 10800, "2061-03-31 22:00:00, 24:00 local moves into April"},
    {"Late", 2897762399, 10800, "2061-10-28 21:59:59"},
    {"Late", 2897762400, 7200, "2061-10-28 22:00:00"},
    {"Fixed", -2840140800, 10800, "1880-01-01 00:00:00"},
    {"Fixed", 1721044800, 10800, "2024-07-15 12:00:00"},
    {"Fixed", 16732659600, 10800, "2500-03-28 01:00:00"},
};

class ZoneFileFormTest : public testing::TestWithParam<const char*> {};

TEST_P(ZoneFileFormTest, OffsetsAtAndAroundChanges) {
    for (const ZoneEdge& edge : kZoneEdges) {
        SCOPED_TRACE(std::string(edge.zone) + " at " + edge.when + " UTC");
        EXPECT_EQ(LoadZoneFixture(GetParam(), edge.zone).OffsetAt(edge.instant), edge.offset);
    }
}

INSTANTIATE_TEST_SUITE_P(FatAndSlim, ZoneFileFormTest, testing::Values("fat", "slim"));

struct SweepRange {
    const char* zone;
    int64_t from;
    int64_t to;
};

// The slim Late file starts with its one summer type, which RFC 8536
// puts in force before its first transition (2000); the fat file has a
// standard type for that time. Both agree from 2001 on.
const SweepRange kSweeps[] = {
    {"Berlin", -3786825600, 5680281600},  // 1850 to 2150
    {"Nuuk", -3786825600, 5680281600},   {"Sydney", -3786825600, 5680281600},
    {"Late", 978307200, 5680281600},  // 2001 to 2150
    {"Fixed", -3786825600, 5680281600},
};

// Every seven hours, so that the steps pass through each hour of the day;
// each step also checks the second before it.
constexpr int64_t kSweepStep = 7 * 3600;

TEST(ZoneFileAgreementTest, FatAndSlimFilesAgree) {
    for (const SweepRange& sweep : kSweeps) {
        SCOPED_TRACE(sweep.zone);
        const ZoneRules fat = LoadZoneFixture("fat", sweep.zone);
        const ZoneRules slim = LoadZoneFixture("slim", sweep.zone);
        for (int64_t instant = sweep.from; instant < sweep.to; instant += kSweepStep) {
            ASSERT_EQ(fat.OffsetAt(instant), slim.OffsetAt(instant)) << "at " << instant;
            ASSERT_EQ(fat.OffsetAt(instant - 1), slim.OffsetAt(instant - 1))
                << "at " << instant - 1;
        }
    }
}

// A fat file cut after its 32-bit block, with version byte 0, is a file of
// the first format holding the same zone; inside the 32-bit range both
// must give the same offsets.
TEST(ZoneFileAgreementTest, FirstBlockAgreesWithTheWholeFatFile) {
    for (const char* zone : {"Berlin", "Nuuk", "Sydney", "Late", "Fixed"}) {
        SCOPED_TRACE(zone);
        std::vector<uint8_t> bytes = ReadZoneFixture("fat", zone);
        const ZoneRules whole = ParseZoneBytes(bytes);
        bytes.resize(TzifHeader::kSize + TzifHeader::Read(bytes, 0)->DataBlockSize(4));
        bytes[4] = 0;
        const ZoneRules firstBlock = ParseZoneBytes(bytes);
        const int64_t earliest = std::numeric_limits<int32_t>::min();
        const int64_t latest = std::numeric_limits<int32_t>::max();
        for (int64_t instant = earliest + 1; instant <= latest; instant += kSweepStep) {
            ASSERT_EQ(whole.OffsetAt(instant), firstBlock.OffsetAt(instant)) << "at " << instant;
            ASSERT_EQ(whole.OffsetAt(instant - 1), firstBlock.OffsetAt(instant - 1))
                << "at " << instant - 1;
        }
        EXPECT_EQ(whole.OffsetAt(latest), firstBlock.OffsetAt(latest));
    }
}

// The C library reads the same files by its own code: a second opinion,
// with TZ naming the file, on both forms over a wide range of years.
TEST(ZoneFileAgreementTest, AgreesWithTheCLibrary) {
    if (sizeof(time_t) < 8) GTEST_SKIP() << "time_t cannot hold the years after 2038";
    for (const char* form : {"fat", "slim"}) {
        for (const SweepRange& sweep : kSweeps) {
            SCOPED_TRACE(std::string(form) + " " + sweep.zone);
            const ZoneRules zone = LoadZoneFixture(form, sweep.zone);
            setenv("TZ", (":" + ZoneFixturePath(form, sweep.zone)).c_str(), 1);
            tzset();
            for (int64_t instant = sweep.from; instant < sweep.to; instant += 13 * kSweepStep) {
                const time_t time = static_cast<time_t>(instant);
                tm local{};
                ASSERT_NE(localtime_r(&time, &local), nullptr);
                ASSERT_EQ(zone.OffsetAt(instant), local.tm_gmtoff) << "at " << instant;
            }
        }
    }
    unsetenv("TZ");
    tzset();
}

}  // namespace
