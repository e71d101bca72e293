// Hand-made zone files, for the cases zic never writes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct TzifType {
    int32_t offset;
    bool daylight;
};

struct TzifData {
    std::vector<int64_t> transitions;
    std::vector<uint8_t> typeIndices;  // one per transition, may point anywhere
    std::vector<TzifType> types;
};

// A file of the first format: the header and the 32-bit block.
std::vector<uint8_t> MakeVersion1Zone(const TzifData& data);

// A version 2 file: block32 with 32-bit times, block64 with 64-bit times,
// then footerBytes as they stand (normally "\n" rule "\n").
std::vector<uint8_t> MakeVersion2Zone(const TzifData& block32, const TzifData& block64,
                                      std::string_view footerBytes);

// Where the first header's six counts start.
constexpr size_t kFirstCountsOffset = 20;
