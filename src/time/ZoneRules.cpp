#include "time/ZoneRules.h"

#include <algorithm>
#include <string_view>

#include "time/BigEndian.h"
#include "time/TzifHeader.h"

namespace {

// Offsets beyond these are not a real zone's (RFC 8536 allows
// -24:59:59 to 25:59:59); a file that holds one is taken as damaged.
constexpr int32_t kLowestOffset = -89999;
constexpr int32_t kHighestOffset = 93599;

// The rule between the newlines that follow the 64-bit block; nullopt when
// it is missing, empty or not understood, and the last transition's type
// then stays in force.
std::optional<PosixTzRule> ParseFooter(std::span<const uint8_t> rest) {
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    if (text.empty() || text.front() != '\n') return std::nullopt;
    const size_t end = text.find('\n', 1);
    if (end == std::string_view::npos) return std::nullopt;
    return PosixTzRule::Parse(text.substr(1, end - 1));
}

}  // namespace

std::optional<ZoneRules> ZoneRules::DecodeBlock(const uint8_t* block, const TzifHeader& header,
                                                uint64_t timeSize) {
    ZoneRules rules;
    const size_t transitions = static_cast<size_t>(header.transitionCount);
    const size_t types = static_cast<size_t>(header.typeCount);
    if (types == 0) return transitions == 0 ? std::optional(rules) : std::nullopt;

    const uint8_t* times = block;
    const uint8_t* indices = times + transitions * timeSize;
    const uint8_t* typeRecords = indices + transitions;

    rules.transitionTimes_.reserve(transitions);
    rules.transitionTypes_.reserve(transitions);
    for (size_t i = 0; i < transitions; ++i) {
        const uint8_t* time = times + i * timeSize;
        const int64_t instant = timeSize == 8 ? static_cast<int64_t>(ReadBigEndian64(time))
                                              : static_cast<int32_t>(ReadBigEndian32(time));
        if (i > 0 && instant <= rules.transitionTimes_.back()) return std::nullopt;
        if (indices[i] >= types) return std::nullopt;
        rules.transitionTimes_.push_back(instant);
        rules.transitionTypes_.push_back(indices[i]);
    }

    rules.typeOffsets_.reserve(types);
    std::optional<int32_t> firstStandardOffset;
    for (size_t i = 0; i < types; ++i) {
        const uint8_t* record = typeRecords + i * 6;
        const int32_t offset = static_cast<int32_t>(ReadBigEndian32(record));
        if (offset < kLowestOffset || offset > kHighestOffset) return std::nullopt;
        const bool daylight = record[4] != 0;
        if (!daylight && !firstStandardOffset) firstStandardOffset = offset;
        rules.typeOffsets_.push_back(offset);
    }
    rules.offsetBeforeTransitions_ = firstStandardOffset.value_or(rules.typeOffsets_.front());
    return rules;
}

ZoneRules ZoneRules::Parse(std::span<const uint8_t> file) {
    const std::optional<TzifHeader> first = TzifHeader::Read(file, 0);
    if (!first) return {};
    const uint64_t firstBlockEnd = TzifHeader::kSize + first->DataBlockSize(4);
    if (firstBlockEnd > file.size()) return {};
    if (first->version == 0) {
        return DecodeBlock(file.data() + TzifHeader::kSize, *first, 4).value_or(ZoneRules());
    }

    // Later versions repeat the data with 64-bit times after the first
    // block; compact files leave the first block all but empty.
    const std::optional<TzifHeader> second = TzifHeader::Read(file, firstBlockEnd);
    if (!second) return {};
    const uint64_t secondBlockStart = firstBlockEnd + TzifHeader::kSize;
    const uint64_t secondBlockEnd = secondBlockStart + second->DataBlockSize(8);
    if (secondBlockEnd > file.size()) return {};
    std::optional<ZoneRules> rules = DecodeBlock(file.data() + secondBlockStart, *second, 8);
    if (!rules) return {};
    rules->ruleAfterTransitions_ = ParseFooter(file.subspan(secondBlockEnd));
    return *std::move(rules);
}

int32_t ZoneRules::OffsetAt(int64_t utcSeconds) const {
    if (transitionTimes_.empty() || utcSeconds < transitionTimes_.front()) {
        return offsetBeforeTransitions_;
    }
    if (ruleAfterTransitions_ && utcSeconds > transitionTimes_.back()) {
        return ruleAfterTransitions_->OffsetAt(utcSeconds);
    }
    // The last transition not later than the instant; one exactly at the
    // instant is already in force.
    const auto after =
        std::upper_bound(transitionTimes_.begin(), transitionTimes_.end(), utcSeconds);
    const size_t transition = static_cast<size_t>(after - transitionTimes_.begin()) - 1;
    return typeOffsets_[transitionTypes_[transition]];
}
