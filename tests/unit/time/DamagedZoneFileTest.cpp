// Damaged zone files give universal time and never a crash or a read
// outside the file (the sanitizer build watches the latter).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>

#include "TzifBuilder.h"
#include "ZoneFixtures.h"
#include "time/TzifHeader.h"

namespace {

constexpr int64_t kInstants[] = {
    -2840140800,  // 1880-01-01 00:00:00 UTC, before the first transition
    323830800,    // 1980-04-06 01:00:00 UTC, first minute of summer time
    1705320000,   // 2024-01-15 12:00:00 UTC
    1721044800,   // 2024-07-15 12:00:00 UTC
    3803803200,   // 2090-07-15 12:00:00 UTC
};

bool AllUniversal(const ZoneRules& zone) {
    return std::all_of(std::begin(kInstants), std::end(kInstants),
                       [&](int64_t instant) { return zone.OffsetAt(instant) == 0; });
}

// Where the 64-bit block of a file ends and its footer begins.
uint64_t SecondBlockEnd(std::span<const uint8_t> file) {
    const TzifHeader first = *TzifHeader::Read(file, 0);
    const uint64_t secondHeader = TzifHeader::kSize + first.DataBlockSize(4);
    const TzifHeader second = *TzifHeader::Read(file, secondHeader);
    return secondHeader + TzifHeader::kSize + second.DataBlockSize(8);
}

void PutBigEndian32(std::vector<uint8_t>& bytes, uint64_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

class TruncatedZoneFileTest : public testing::TestWithParam<const char*> {};

// Every prefix of a real file: up to the end of the 64-bit block the file
// announces more than it holds and gives universal time; a cut in the
// footer leaves the transitions, and so one of Berlin's own offsets.
TEST_P(TruncatedZoneFileTest, EveryPrefixGivesUniversalTimeOrAnOffsetOfTheZone) {
    const std::vector<uint8_t> whole = ReadZoneFixture(GetParam(), "Berlin");
    const uint64_t blockEnd = SecondBlockEnd(whole);
    ASSERT_LT(blockEnd, whole.size());
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("first " + std::to_string(length) + " bytes");
        const ZoneRules zone = ZoneRules::Parse(std::span(whole.data(), length));
        if (length < blockEnd) {
            EXPECT_TRUE(AllUniversal(zone));
            continue;
        }
        for (int64_t instant : kInstants) {
            const int32_t offset = zone.OffsetAt(instant);
            EXPECT_TRUE(offset == 3208 || offset == 3600 || offset == 7200) << offset;
        }
    }
    EXPECT_EQ(ParseZoneBytes(whole).OffsetAt(1721044800), 7200);  // 2024-07-15 12:00:00 UTC
}

INSTANTIATE_TEST_SUITE_P(FatAndSlim, TruncatedZoneFileTest, testing::Values("fat", "slim"));

// A count of 0xFFFFFFFF in either header announces far more than the file
// holds, whichever count it is.
TEST(DamagedZoneFileTest, HugeCountsGiveUniversalTime) {
    const std::vector<uint8_t> whole = ReadZoneFixture("fat", "Berlin");
    const TzifHeader first = *TzifHeader::Read(whole, 0);
    const uint64_t secondCounts = TzifHeader::kSize + first.DataBlockSize(4) + kFirstCountsOffset;
    for (uint64_t countsAt : {uint64_t{kFirstCountsOffset}, secondCounts}) {
        for (uint64_t count = 0; count < 6; ++count) {
            SCOPED_TRACE("counts at " + std::to_string(countsAt) + ", count " +
                         std::to_string(count));
            std::vector<uint8_t> damaged = whole;
            PutBigEndian32(damaged, countsAt + 4 * count, 0xFFFFFFFF);
            EXPECT_TRUE(AllUniversal(ParseZoneBytes(damaged)));
        }
    }
}

// Leap-second counts whose records add exactly 2^32 or 3 * 2^32 bytes: a
// size summed in 32 bits would wrap to the true size and accept the file.
TEST(DamagedZoneFileTest, CountsThatWrapA32BitSizeGiveUniversalTime) {
    const std::vector<uint8_t> whole = ReadZoneFixture("fat", "Berlin");
    const TzifHeader first = *TzifHeader::Read(whole, 0);
    ASSERT_EQ(first.leapSecondCount, 0u);
    const uint64_t secondCounts = TzifHeader::kSize + first.DataBlockSize(4) + kFirstCountsOffset;

    std::vector<uint8_t> firstBlockWraps = whole;
    PutBigEndian32(firstBlockWraps, kFirstCountsOffset + 8, 0x20000000);  // 8-byte records
    EXPECT_TRUE(AllUniversal(ParseZoneBytes(firstBlockWraps)));

    std::vector<uint8_t> secondBlockWraps = whole;
    PutBigEndian32(secondBlockWraps, secondCounts + 8, 0x40000000);  // 12-byte records
    EXPECT_TRUE(AllUniversal(ParseZoneBytes(secondBlockWraps)));
}

constexpr int64_t kSpringChange = 1711846800;  // 2024-03-31 01:00:00 UTC
const TzifData kSound{{kSpringChange}, {1}, {{3600, false}, {7200, true}}};

struct DamageCase {
    const char* what;
    std::function<std::vector<uint8_t>()> make;
};

const DamageCase kDamageCases[] = {
    {"empty file", [] { return std::vector<uint8_t>(); }},
    {"43 bytes",
     [] {
         std::vector<uint8_t> bytes = MakeVersion1Zone(kSound);
         bytes.resize(43);
         return bytes;
     }},
    {"wrong magic",
     [] {
         std::vector<uint8_t> bytes = MakeVersion1Zone(kSound);
         bytes[3] = 'X';
         return bytes;
     }},
    {"wrong magic in the second header",
     [] {
         std::vector<uint8_t> bytes = MakeVersion2Zone({}, kSound, "\n\n");
         bytes[TzifHeader::kSize + TzifHeader::Read(bytes, 0)->DataBlockSize(4)] = 'X';
         return bytes;
     }},
    {"type index beyond the types",
     [] {
         return MakeVersion1Zone({{kSpringChange}, {2}, {{3600, false}, {7200, true}}});
     }},
    {"transition times going back",
     [] {
         return MakeVersion1Zone({{kSpringChange, kSpringChange - 10}, {1, 0}, kSound.types});
     }},
    {"two transitions at one time",
     [] {
         return MakeVersion1Zone({{kSpringChange, kSpringChange}, {1, 0}, kSound.types});
     }},
    {"offset of more than 26 hours",
     [] {
         return MakeVersion1Zone({{kSpringChange}, {1}, {{3600, false}, {93600, true}}});
     }},
    {"offset of the lowest 32-bit number",
     [] {
         return MakeVersion1Zone(
             {{kSpringChange}, {1}, {{3600, false}, {std::numeric_limits<int32_t>::min(), true}}});
     }},
    {"transitions without types",
     [] {
         return MakeVersion1Zone({{kSpringChange}, {0}, {}});
     }},
};

TEST(DamagedZoneFileTest, ContradictoryContentGivesUniversalTime) {
    const ZoneRules sound = ParseZoneBytes(MakeVersion1Zone(kSound));
    ASSERT_EQ(sound.OffsetAt(kSpringChange), 7200);
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.what);
        const ZoneRules zone = ParseZoneBytes(c.make());
        EXPECT_EQ(zone.OffsetAt(kSpringChange - 1), 0);
        EXPECT_EQ(zone.OffsetAt(kSpringChange), 0);
    }
}

}  // namespace
