// Compares the zone reader with glibc's localtime_r on zone files that both
// must read alike: files whose block in use is well formed and holds no
// leap seconds (TzifFacts), at instants inside the 32-bit range. After the
// last transition the footer rule decides, and there the two are compared
// only when the harness reads the rule strictly and its changes keep their
// order (FooterRule): glibc reads a rule without change days with rules of
// its own and an unreadable one as universal time, where the product keeps
// the last transition's type; it takes the changes of one year at a time,
// which goes wrong where they cross into another year; and before 1970 it
// uses the changes of 1970. At the last transition itself glibc already
// applies the rule and the product still the transition, so that one
// second is left out.
//
// Other inputs, and files that glibc refuses (it then names the zone ""),
// are skipped and kept out of the corpus, so mutations stay near valid
// files. Each input gets a file of a new name: glibc rereads a zone file
// only when TZ changes.
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "BrokenInvariant.h"
#include "FooterRule.h"
#include "InputHash.h"
#include "ScratchDirectory.h"
#include "TzifFacts.h"
#include "ZoneInstants.h"
#include "time/ZoneRules.h"

namespace {

constexpr int kSkip = -1;  // libFuzzer leaves such an input out of the corpus
constexpr int kSweepSteps = 256;

bool IsComparable(const TzifFacts& facts) {
    const TzifBlock* used = facts.UsedBlock();
    return used && used->IsWellFormed() && used->leapSecondCount == 0;
}

bool Inside32Bits(int64_t instant) {
    return instant >= std::numeric_limits<int32_t>::min() &&
           instant <= std::numeric_limits<int32_t>::max();
}

// Both readers follow the file's own data up to its last transition.
bool ReadersAgreeAt(const TzifFacts& facts, const std::optional<FooterRule>& rule,
                    int64_t instant) {
    const auto& times = facts.UsedBlock()->transitionTimes;
    if (facts.version == 0 || times.empty() || instant < times.back()) return true;
    // glibc works out a rule's changes for 1970 and later only: for an
    // earlier year it takes those of 1970.
    return instant > times.back() && instant >= 0 && rule && rule->changesStayInOrder;
}

std::vector<int64_t> Instants(const TzifFacts& facts, uint64_t hash) {
    std::vector<int64_t> instants = ZoneInstants(facts, hash);
    // A sweep over the 32-bit years from a point of the input's own, which
    // meets the footer rule in every season.
    const int64_t lowest = std::numeric_limits<int32_t>::min();
    const int64_t step = (int64_t{1} << 32) / kSweepSteps;
    const int64_t start = static_cast<int64_t>(NextFromHash(hash) % step);
    for (int i = 0; i < kSweepSteps; ++i) instants.push_back(lowest + start + i * step);
    return instants;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchDirectory scratch;
    static uint64_t filesWritten = 0;

    const std::span<const uint8_t> file(data, size);
    const TzifFacts facts = ReadTzifFacts(file);
    if (!IsComparable(facts)) return kSkip;
    const std::optional<FooterRule> rule =
        facts.footer ? FooterRule::Read(*facts.footer) : std::nullopt;

    const std::string name = "zone-" + std::to_string(filesWritten++);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    scratch.WriteFile(name, bytes);
    setenv("TZ", (":" + scratch.PathOf(name)).c_str(), 1);
    tzset();
    const ZoneRules rules = ZoneRules::Parse(file);

    int result = 0;
    for (const int64_t instant : Instants(facts, InputHash(bytes))) {
        if (!Inside32Bits(instant) || !ReadersAgreeAt(facts, rule, instant)) continue;
        const time_t when = static_cast<time_t>(instant);
        struct tm local {};
        if (!localtime_r(&when, &local) || local.tm_zone == nullptr || *local.tm_zone == '\0') {
            result = kSkip;
            break;
        }
        const int32_t offset = rules.OffsetAt(instant);
        if (offset != local.tm_gmtoff) {
            ReportBrokenInvariant("at " + std::to_string(instant) + " the reader gives " +
                                  std::to_string(offset) + ", glibc " +
                                  std::to_string(local.tm_gmtoff) + " (" + local.tm_zone + ")");
        }
    }
    unlink(scratch.PathOf(name).c_str());
    return result;
}
