#include "time/TzifHeader.h"

#include <cstring>

#include "time/BigEndian.h"

std::optional<TzifHeader> TzifHeader::Read(std::span<const uint8_t> file, uint64_t offset) {
    if (offset > file.size() || file.size() - offset < kSize) return std::nullopt;
    const uint8_t* bytes = file.data() + offset;
    if (std::memcmp(bytes, "TZif", 4) != 0) return std::nullopt;
    const uint8_t* counts = bytes + 20;
    return TzifHeader{bytes[4],
                      ReadBigEndian32(counts),
                      ReadBigEndian32(counts + 4),
                      ReadBigEndian32(counts + 8),
                      ReadBigEndian32(counts + 12),
                      ReadBigEndian32(counts + 16),
                      ReadBigEndian32(counts + 20)};
}

uint64_t TzifHeader::DataBlockSize(uint64_t timeSize) const {
    // Each transition has its time and a type index; each type 6 bytes; each
    // leap-second record a time and a 4-byte correction.
    return transitionCount * (timeSize + 1) + typeCount * 6 + abbreviationByteCount +
           leapSecondCount * (timeSize + 4) + standardWallIndicatorCount + utLocalIndicatorCount;
}
