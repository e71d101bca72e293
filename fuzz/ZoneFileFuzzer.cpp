// Fuzzes the zone-file reader: the input is a zone file, read by
// ZoneRules::Parse and asked for the offset at many instants
// (ZoneInstants). Besides crashes and sanitizer reports it stops when an
// answer is one the file cannot give (ZoneOffsetOracle), and does the same
// for truncated copies of the input, each in a buffer of its own length so
// that a read past the end is caught. Checking every prefix of every input
// would slow the search fifty-fold, so while fuzzing only short inputs get
// all of theirs; with ZENTRIK_FUZZ_EVERY_PREFIX set in the environment, as
// when run.sh replays the corpus, every input does.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BrokenInvariant.h"
#include "InputHash.h"
#include "TzifFacts.h"
#include "ZoneInstants.h"
#include "ZoneOffsetOracle.h"
#include "time/ZoneRules.h"

namespace {

constexpr size_t kEveryPrefixUpTo = 128;

void CheckOffsets(std::span<const uint8_t> file, const TzifFacts& facts, uint64_t hash,
                  std::string_view what) {
    const ZoneOffsetOracle oracle(facts);
    const ZoneRules rules = ZoneRules::Parse(file);
    for (const int64_t instant : ZoneInstants(facts, hash)) {
        const int32_t offset = rules.OffsetAt(instant);
        const std::string objection = oracle.Objection(instant, offset);
        if (!objection.empty()) {
            ReportBrokenInvariant(std::string(what) + ": offset " + std::to_string(offset) +
                                  " at " + std::to_string(instant) + ", " + objection);
        }
    }
}

// Every prefix of a short input; of a longer one, the prefixes that end
// near the end of a header or of a part of a block, and some drawn.
std::vector<size_t> PrefixLengths(const TzifFacts& facts, size_t size, uint64_t hash) {
    static const bool everyPrefix = std::getenv("ZENTRIK_FUZZ_EVERY_PREFIX") != nullptr;
    std::vector<size_t> lengths;
    if (size <= kEveryPrefixUpTo || everyPrefix) {
        for (size_t length = 0; length < size; ++length) lengths.push_back(length);
        return lengths;
    }
    for (size_t length = 0; length < 64; ++length) lengths.push_back(length);
    for (const uint64_t boundary : facts.boundaries) {
        for (uint64_t length = boundary > 2 ? boundary - 2 : 0; length <= boundary + 2; ++length) {
            if (length < size) lengths.push_back(static_cast<size_t>(length));
        }
    }
    for (int i = 0; i < 32; ++i) lengths.push_back(NextFromHash(hash) % size);
    return lengths;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> file(data, size);
    const uint64_t hash = InputHash({reinterpret_cast<const char*>(data), size});
    const TzifFacts facts = ReadTzifFacts(file);
    CheckOffsets(file, facts, hash, "whole file");

    for (const size_t length : PrefixLengths(facts, size, hash)) {
        const std::vector<uint8_t> prefix(data, data + length);
        CheckOffsets(prefix, ReadTzifFacts(prefix), hash,
                     "first " + std::to_string(length) + " bytes");
    }
    return 0;
}
