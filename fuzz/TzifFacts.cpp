/*
 * Splits a TZif file into headers, data blocks and footer, recording the offset where each part
 * ends as far as the bytes allow. ReadTzifFacts reads the 32-bit block and, for a nonzero version,
 * the 64-bit block and the newline-framed footer. UsedBlock picks the block that version is read
 * by, and IsWellFormed judges whether that block's contents are consistent.
 */
#include "TzifFacts.h"

#include <algorithm>
#include <cstring>

namespace {

// The magic, the version byte and reserved bytes, then six 32-bit counts starting at byte 20.
constexpr uint64_t kHeaderSize = 44;

uint64_t Big32(const uint8_t* bytes) {
    return uint64_t{bytes[0]} << 24 | uint64_t{bytes[1]} << 16 | uint64_t{bytes[2]} << 8 | bytes[3];
}

int64_t BigSigned(const uint8_t* bytes, uint64_t size) {
    if (size == 4) return static_cast<int32_t>(static_cast<uint32_t>(Big32(bytes)));
    // Eight bytes are two big-endian halves, high first, taken as one signed value.
    return static_cast<int64_t>(Big32(bytes) << 32 | Big32(bytes + 4));
}

// Reads the header at `at` and, when the file holds it whole, the block
// after it; `at` moves past both. The counts are taken in 64 bits, so no
// sum of them can wrap.
std::optional<TzifBlock> ReadBlock(std::span<const uint8_t> file, uint64_t& at, uint64_t timeSize,
                                   std::vector<uint64_t>& boundaries, bool& headerFound) {
    headerFound = false;
    if (file.size() < at || file.size() - at < kHeaderSize) return std::nullopt;
    if (std::memcmp(file.data() + at, "TZif", 4) != 0) return std::nullopt;
    headerFound = true;
    const uint8_t* counts = file.data() + at + 20;
    const uint64_t utLocal = Big32(counts), standardWall = Big32(counts + 4),
                   leaps = Big32(counts + 8), transitions = Big32(counts + 12),
                   types = Big32(counts + 16), characters = Big32(counts + 20);
    at += kHeaderSize;
    boundaries.push_back(at);
    // The parts in file order: times, their type indexes, six-byte types, abbreviation bytes, leap
    // records of a time plus 4 bytes, then one byte per indicator.
    const uint64_t parts[] = {transitions * timeSize, transitions,  types * 6, characters,
                              leaps * (timeSize + 4), standardWall, utLocal};
    uint64_t end = at;
    // Each part's end is recorded even when the file stops short, so boundaries shows where a
    // whole block would end.
    for (const uint64_t part : parts) boundaries.push_back(end += part);
    if (end > file.size()) {
        at = end;
        return std::nullopt;
    }

    TzifBlock block;
    // Reserving comes after the bounds check, so the file's size bounds every count.
    block.transitionTimes.reserve(transitions);
    block.types.reserve(types);
    const uint8_t* cursor = file.data() + at;
    for (uint64_t i = 0; i < transitions; ++i, cursor += timeSize) {
        block.transitionTimes.push_back(BigSigned(cursor, timeSize));
    }
    block.transitionTypes.assign(cursor, cursor + transitions);
    cursor += transitions;
    for (uint64_t i = 0; i < types; ++i, cursor += 6) {
        block.types.push_back({static_cast<int32_t>(BigSigned(cursor, 4)), cursor[4], cursor[5]});
    }
    block.abbreviations.assign(reinterpret_cast<const char*>(cursor), characters);
    block.leapSecondCount = leaps;
    block.standardWallCount = standardWall;
    block.utLocalCount = utLocal;
    at = end;
    return block;
}

}  // namespace

bool TzifBlock::IsWellFormed() const {
    if (types.empty()) return false;
    if (!std::is_sorted(transitionTimes.begin(), transitionTimes.end()) ||
        std::adjacent_find(transitionTimes.begin(), transitionTimes.end()) !=
            transitionTimes.end()) {
        return false;
    }
    for (const uint8_t index : transitionTypes) {
        if (index >= types.size()) return false;
    }
    for (const LocalTimeType& type : types) {
        if (type.offset < -89999 || type.offset > 93599 || type.daylight > 1) return false;
        if (type.abbreviationIndex >= abbreviations.size()) return false;
        const size_t end = abbreviations.find('\0', type.abbreviationIndex);
        // Each abbreviation must be a non-empty string ended by a NUL inside the characters.
        if (end == std::string::npos || end == type.abbreviationIndex) return false;
    }
    return (standardWallCount == 0 || standardWallCount == types.size()) &&
           (utLocalCount == 0 || utLocalCount == types.size());
}

const TzifBlock* TzifFacts::UsedBlock() const {
    // Version 0 selects the 32-bit block and any other version the 64-bit one.
    const std::optional<TzifBlock>& block = version == 0 ? firstBlock : secondBlock;
    return block ? &*block : nullptr;
}

TzifFacts ReadTzifFacts(std::span<const uint8_t> file) {
    TzifFacts facts;
    if (file.size() > 4) facts.version = file[4];
    uint64_t at = 0;
    bool headerFound = false;
    facts.firstBlock = ReadBlock(file, at, 4, facts.boundaries, headerFound);
    // A file with no header, version 0 or a short first block stops here, with boundaries for the
    // first block only.
    if (!headerFound || facts.version == 0 || !facts.firstBlock) return facts;

    facts.secondBlock = ReadBlock(file, at, 8, facts.boundaries, headerFound);
    if (!facts.secondBlock) return facts;
    const std::string_view rest(reinterpret_cast<const char*>(file.data() + at), file.size() - at);
    // The footer must be the whole rest of the file, one newline on each side and none inside: a
    // newline, EST5, a newline gives EST5. Anything else leaves footer unset.
    if (rest.size() >= 2 && rest.front() == '\n' && rest.back() == '\n' &&
        rest.find('\n', 1) == rest.size() - 1) {
        facts.footer = std::string(rest.substr(1, rest.size() - 2));
    }
    // Where a footer would start, one past its opening newline, and the file's end close the list.
    facts.boundaries.push_back(at + 1);
    facts.boundaries.push_back(file.size());
    return facts;
}
