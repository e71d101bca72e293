// The parts of a zone file (TZif, RFC 8536) that the zone fuzz targets hold
// the product's reader to, decoded by the harness on its own: the data
// blocks that the file holds whole, the footer rule, and the places where
// one part of the file ends and the next begins.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct TzifBlock {
    struct LocalTimeType {
        int32_t offset;
        uint8_t daylight;
        uint8_t abbreviationIndex;
    };
    std::vector<int64_t> transitionTimes;
    std::vector<uint8_t> transitionTypes;
    std::vector<LocalTimeType> types;
    std::string abbreviations;
    uint64_t leapSecondCount = 0;
    uint64_t standardWallCount = 0;
    uint64_t utLocalCount = 0;

    // What RFC 8536 asks of a block and what every reader may rely on:
    // at least one type, ascending times, type indices in range, offsets
    // within -24:59:59..25:59:59, daylight flags 0 or 1, abbreviation
    // indices inside the characters and each abbreviation ended by a NUL
    // and not empty, indicator counts 0 or one per type.
    bool IsWellFormed() const;
};

struct TzifFacts {
    uint8_t version = 0;                   // 0, or the version character ('2', '3', ...)
    std::optional<TzifBlock> firstBlock;   // when its header and data are all there
    std::optional<TzifBlock> secondBlock;  // the same for the 64-bit block of version 2 on
    // The text between the newlines after the second block, when the file
    // ends right after the second newline, as a well-made file does.
    std::optional<std::string> footer;
    // File offsets where a header, a part of a block or the footer ends:
    // the places where a cut is most likely to catch a reader out.
    std::vector<uint64_t> boundaries;

    // The block a reader of this version uses: the second for version 2 on.
    const TzifBlock* UsedBlock() const;
};

TzifFacts ReadTzifFacts(std::span<const uint8_t> file);
