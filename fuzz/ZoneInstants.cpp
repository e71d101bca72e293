/*
 * Gathers the instants in order: the edges in kFixed, then for the first block and then the
 * second, where present, its first 300 transitions and its last, each with the seconds on either
 * side, then 24 values drawn in turn from the input's hash.
 */
#include "ZoneInstants.h"

#include <algorithm>
#include <limits>

#include "InputHash.h"

namespace {

constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
constexpr int64_t kHighest = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt32Lowest = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Highest = std::numeric_limits<int32_t>::max();
// Caps the transitions taken per block; past it only the last one is added.
constexpr size_t kMostTransitions = 300;
constexpr int kDrawn = 24;

const int64_t kFixed[] = {kLowest,
                          kLowest + 1,
                          -(int64_t{1} << 59),
                          kInt32Lowest - 1,
                          kInt32Lowest,
                          -1,
                          0,
                          1,
                          kInt32Highest,
                          kInt32Highest + 1,
                          4102444800,    // 2100-01-01
                          32503680000,   // 3000-01-01
                          253402300799,  // 9999-12-31 23:59:59
                          int64_t{1} << 53,
                          int64_t{1} << 59,
                          kHighest - 1,
                          kHighest};

// Leaves out a neighbour that would overflow: at kLowest only the instant and the one after it go
// in.
void AddAround(std::vector<int64_t>& instants, int64_t instant) {
    if (instant > kLowest) instants.push_back(instant - 1);
    instants.push_back(instant);
    if (instant < kHighest) instants.push_back(instant + 1);
}

}  // namespace

std::vector<int64_t> ZoneInstants(const TzifFacts& facts, uint64_t hash) {
    std::vector<int64_t> instants;
    // Room for 17 fixed, three per transition for at most 301 transitions in each of two blocks,
    // and 24 drawn: 1847 in all.
    instants.reserve(std::size(kFixed) + 6 * (kMostTransitions + 1) + kDrawn);
    instants.assign(std::begin(kFixed), std::end(kFixed));
    for (const auto* block : {&facts.firstBlock, &facts.secondBlock}) {
        if (!*block) continue;
        const auto& times = (*block)->transitionTimes;
        const size_t count = std::min(times.size(), kMostTransitions);
        for (size_t i = 0; i < count; ++i) AddAround(instants, times[i]);
        // Added even past the cap; a block of 300 or fewer transitions thus gives its last one
        // twice.
        if (!times.empty()) AddAround(instants, times.back());
    }
    for (int i = 0; i < kDrawn; ++i) {
        // An odd i keeps all 64 bits; an even i keeps the low 32 bits sign-extended, so 12 of the
        // 24 fall inside int32.
        const uint64_t drawn = NextFromHash(hash);
        // Half anywhere in 64 bits, half within the 32-bit years, where
        // real transitions and footer rules are.
        instants.push_back(i % 2 ? static_cast<int64_t>(drawn)
                                 : static_cast<int64_t>(static_cast<int32_t>(drawn)));
    }
    return instants;
}
