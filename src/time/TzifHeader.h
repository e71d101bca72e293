// The 44-byte header in front of each data block of a zone file in the
// TZif format: magic "TZif", a version byte, 15 reserved bytes and six
// big-endian 32-bit counts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

struct TzifHeader {
    static constexpr uint64_t kSize = 44;

    uint8_t version;  // 0 for files with only the 32-bit block, else '2', '3', ...
    uint64_t utLocalIndicatorCount;
    uint64_t standardWallIndicatorCount;
    uint64_t leapSecondCount;
    uint64_t transitionCount;
    uint64_t typeCount;
    uint64_t abbreviationByteCount;

    // The header at the given offset; nullopt when the file ends before it
    // or it lacks the magic.
    static std::optional<TzifHeader> Read(std::span<const uint8_t> file, uint64_t offset);

    // The length of the data block this header announces, for transition
    // times of 4 or 8 bytes. The counts go up to 2^32 - 1, so the sum is
    // formed in 64 bits, where it cannot wrap.
    uint64_t DataBlockSize(uint64_t timeSize) const;
};
