/*
 * Judges the reader's answer in tiers: the exact offset from the used block when it is well
 * formed, else 0 or any type offset of either block, and past the last transition of a versioned
 * file the footer rule's two offsets or, without a readable rule, anything within 26 hours.
 */
#include "ZoneOffsetOracle.h"

#include <algorithm>

namespace {

// 26 hours, 93600 seconds.
constexpr int32_t kFarthestOffset = 26 * 3600;

}  // namespace

ZoneOffsetOracle::ZoneOffsetOracle(const TzifFacts& facts) {
    for (const auto* block : {&facts.firstBlock, &facts.secondBlock}) {
        if (!*block) continue;
        for (const auto& type : (*block)->types) typeOffsets_.push_back(type.offset);
    }
    const TzifBlock* used = facts.UsedBlock();
    if (!used) return;
    // Kept as a pointer into facts, which must outlive the oracle.
    if (used->IsWellFormed()) exactBlock_ = used;
    if (!used->transitionTimes.empty()) lastTransition_ = used->transitionTimes.back();
    // A version-0 file has no footer, so its last transition's type holds to the end of time.
    mayHaveFooter_ = facts.version != 0;
    if (facts.footer) footerRule_ = FooterRule::Read(*facts.footer);
}

std::optional<int32_t> ZoneOffsetOracle::ExactOffset(int64_t instant) const {
    if (!exactBlock_) return std::nullopt;
    const auto& times = exactBlock_->transitionTimes;
    const auto& types = exactBlock_->types;
    // Well-formedness promises at least one type, so front() exists: the first type without
    // daylight, else the first type.
    if (times.empty() || instant < times.front()) {
        const auto standard = std::find_if(types.begin(), types.end(),
                                           [](const auto& type) { return type.daylight == 0; });
        return standard == types.end() ? types.front().offset : standard->offset;
    }
    // After the last transition a footer, where there is one, decides.
    if (instant > times.back() && mayHaveFooter_) return std::nullopt;
    // The last transition at or before the instant: with times {100, 200}, instant 200 gives
    // upper_bound at 2, index 1; instant at or past front keeps it from 0 minus 1.
    const size_t index = std::upper_bound(times.begin(), times.end(), instant) - times.begin() - 1;
    return types[exactBlock_->transitionTypes[index]].offset;
}

std::string ZoneOffsetOracle::Objection(int64_t instant, int32_t offset) const {
    if (const std::optional<int32_t> exact = ExactOffset(instant)) {
        if (offset == *exact) return {};
        return "the file's transitions give " + std::to_string(*exact);
    }
    if (offset == 0 ||
        std::find(typeOffsets_.begin(), typeOffsets_.end(), offset) != typeOffsets_.end()) {
        return {};
    }
    // A file without transitions counts every instant as after them.
    const bool afterTransitions = !lastTransition_ || instant > *lastTransition_;
    if (!mayHaveFooter_ || !afterTransitions) return "neither 0 nor an offset of the file's types";
    if (footerRule_) {
        if (offset == footerRule_->standardOffset || offset == footerRule_->daylightOffset) {
            return {};
        }
        return "neither 0 nor an offset of the file's types or of its footer rule";
    }
    if (offset < -kFarthestOffset || offset > kFarthestOffset) return "beyond 26 hours";
    return {};
}
