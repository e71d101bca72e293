// The local time rules of one zone, read once from a zone file (TZif,
// RFC 8536) and kept in memory for the whole run, so that each clock
// reading gets the offset of its own instant, across daylight-saving changes,
// without touching the file again.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "time/PosixTzRule.h"

struct TzifHeader;

class ZoneRules {
  public:
    // Universal time: offset 0 at every instant.
    ZoneRules() = default;

    // The rules of a zone file. A file with a 64-bit block (version 2 on)
    // is read from that block and its footer rule; an older one from its
    // 32-bit block. A file that is damaged or announces more than it holds
    // gives universal time.
    static ZoneRules Parse(std::span<const uint8_t> file);

    // Seconds east of Greenwich at the instant: before the first transition,
    // or when there is none, the first standard-time type (the first type
    // when all observe daylight saving); at or after a transition, that
    // transition's type, and after the last one the footer rule where the
    // file has a usable one. Allocates nothing and reads no file.
    int32_t OffsetAt(int64_t utcSeconds) const;

  private:
    // The rules of one data block whose size has been checked against the
    // file; nullopt when its contents contradict each other.
    static std::optional<ZoneRules> DecodeBlock(const uint8_t* block, const TzifHeader& header,
                                                uint64_t timeSize);

    std::vector<int64_t> transitionTimes_;  // strictly ascending
    std::vector<uint8_t> transitionTypes_;  // index into typeOffsets_, one per transition
    std::vector<int32_t> typeOffsets_;
    int32_t offsetBeforeTransitions_ = 0;
    std::optional<PosixTzRule> ruleAfterTransitions_;
};
