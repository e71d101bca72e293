// What the zone reader may answer for an instant, worked out from the
// harness's own reading of the file (TzifFacts):
// - for a file whose block in use is well formed, up to its last
//   transition, exactly the offset that the block gives;
// - otherwise 0 (universal time, for a damaged file) or one of the offsets
//   of the file's types;
// - after the last transition of a file with a footer, one of the footer
//   rule's offsets, or, where the harness does not read the rule strictly,
//   at least an offset within 26 hours of Greenwich.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FooterRule.h"
#include "TzifFacts.h"

class ZoneOffsetOracle {
  public:
    explicit ZoneOffsetOracle(const TzifFacts& facts);

    // Empty when the offset may be given at the instant, else why not.
    std::string Objection(int64_t instant, int32_t offset) const;

    // The offset a correct reader gives, where the file fixes one.
    std::optional<int32_t> ExactOffset(int64_t instant) const;

  private:
    const TzifBlock* exactBlock_ = nullptr;
    std::vector<int32_t> typeOffsets_;
    std::optional<int64_t> lastTransition_;
    bool mayHaveFooter_ = false;
    std::optional<FooterRule> footerRule_;
};
