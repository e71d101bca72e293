// The images of an icon group in the Windows .ico layout: a directory of
// entries, each pointing at a PNG image or at a device-independent bitmap
// with its transparency mask.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct IconEntry {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool png = false;
    std::span<const std::uint8_t> data;
};

// Entries whose bytes lie inside the group; an unreadable group gives none.
std::vector<IconEntry> ParseIconGroup(std::span<const std::uint8_t> group);

// Straight (not premultiplied) red, green, blue, alpha, top row first.
struct RgbaImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

// Decodes an uncompressed 32-bit bitmap entry. Its alpha channel decides
// the transparency; a bitmap whose alpha is zero throughout is an old-style
// one, and its 1-bit mask decides instead.
std::optional<RgbaImage> DecodeIconBitmap(std::span<const std::uint8_t> bitmap);
