/*
 * Builds zone files byte by byte in the RFC 8536 layout, with every integer big-endian.
 * AppendBlock writes one header and the data block after it, with times of the given width. The
 * two entry points chain either one block, or a 32-bit block, a 64-bit block and the footer. Leap
 * seconds and the UT and standard indicators are never written.
 */
#include "TzifBuilder.h"

namespace {

// Writes the low size bytes of value, most significant first. A time of -1 with size 4 becomes
// four 0xFF bytes.
void AppendBigEndian(std::vector<uint8_t>& bytes, uint64_t value, int size) {
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// Every type shares one abbreviation, "ZZZ"; the reader ignores them.
void AppendBlock(std::vector<uint8_t>& bytes, char version, const TzifData& data, int timeSize) {
    const std::string_view magic = "TZif";
    bytes.insert(bytes.end(), magic.begin(), magic.end());
    bytes.push_back(static_cast<uint8_t>(version));
    // Fifteen reserved zero bytes put the counts at byte 20 (4 + 1 + 15), the value of
    // kFirstCountsOffset.
    bytes.insert(bytes.end(), 15, 0);
    // The counts of UT indicators, standard indicators, leap seconds, transitions, types and
    // abbreviation bytes. The last is 4, for "ZZZ" and its zero.
    const uint64_t counts[6] = {0, 0, 0, data.transitions.size(), data.types.size(), 4};
    for (uint64_t count : counts) AppendBigEndian(bytes, count, 4);
    for (int64_t time : data.transitions)
        AppendBigEndian(bytes, static_cast<uint64_t>(time), timeSize);
    bytes.insert(bytes.end(), data.typeIndices.begin(), data.typeIndices.end());
    for (const TzifType& type : data.types) {
        AppendBigEndian(bytes, static_cast<uint32_t>(type.offset), 4);
        // Each type record is six bytes: the offset, the daylight flag, and abbreviation index 0.
        bytes.push_back(type.daylight ? 1 : 0);
        bytes.push_back(0);
    }
    bytes.insert(bytes.end(), {'Z', 'Z', 'Z', 0});
}

}  // namespace

std::vector<uint8_t> MakeVersion1Zone(const TzifData& data) {
    std::vector<uint8_t> bytes;
    AppendBlock(bytes, 0, data, 4);
    return bytes;
}

std::vector<uint8_t> MakeVersion2Zone(const TzifData& block32, const TzifData& block64,
                                      std::string_view footerBytes) {
    std::vector<uint8_t> bytes;
    AppendBlock(bytes, '2', block32, 4);
    AppendBlock(bytes, '2', block64, 8);
    bytes.insert(bytes.end(), footerBytes.begin(), footerBytes.end());
    return bytes;
}
