/*
 * Reads an icon group in the .ico layout into entries, and turns 32-bit bitmap entries into RGBA
 * images with the top row first. ParseIconGroup checks the six-byte directory header, then reads
 * each sixteen-byte entry and keeps only those whose byte range lies inside the group, marking PNG
 * entries by their signature. DecodeIconBitmap takes the bytes of a non-PNG entry and flips its
 * bottom-first BGRA rows into RGBA. When the colour data carries no alpha, it uses the 1-bit mask
 * for transparency. Entries are views into the caller's group, so the group must outlive them.
 */
#include "toolkit/gtk2/IconGroup.h"

#include <algorithm>
#include <array>

namespace {

// The directory header: a reserved word, a type word and an entry count.
constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
// The smallest bitmap header accepted; the colour rows are read as starting right after the
// header, whatever size it gives.
constexpr std::size_t kBitmapHeaderSize = 40;
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint16_t ReadLittle16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t ReadLittle32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The directory stores 256 as 0 in its one-byte sizes.
std::int32_t EntryDimension(std::uint8_t stored) {
    return stored == 0 ? 256 : stored;
}

bool StartsWithPngSignature(std::span<const std::uint8_t> data) {
    return data.size() >= kPngSignature.size() &&
           std::equal(kPngSignature.begin(), kPngSignature.end(), data.begin());
}

}  // namespace

std::vector<IconEntry> ParseIconGroup(std::span<const std::uint8_t> group) {
    std::vector<IconEntry> entries;
    // The reserved word must be 0 and the type word 1.
    if (group.size() < kDirectorySize || ReadLittle16(group, 0) != 0 || ReadLittle16(group, 2) != 1)
        return entries;
    std::uint16_t count = ReadLittle16(group, 4);
    // Every entry must fit: with 3 entries the group needs at least 6 + 3 × 16 = 54 bytes.
    if (group.size() < kDirectorySize + std::uint64_t{count} * kEntrySize) return entries;
    for (std::size_t index = 0; index < count; ++index) {
        std::size_t at = kDirectorySize + index * kEntrySize;
        std::uint64_t size = ReadLittle32(group, at + 8);
        std::uint64_t offset = ReadLittle32(group, at + 12);
        // Offset and size are widened to 64 bits so their sum cannot wrap; an empty or
        // out-of-range entry is skipped, and the rest are still read.
        if (size == 0 || offset + size > group.size()) continue;
        IconEntry entry;
        entry.width = EntryDimension(group[at]);
        entry.height = EntryDimension(group[at + 1]);
        entry.data =
            group.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
        // Anything that does not start with the PNG signature is left for DecodeIconBitmap.
        entry.png = StartsWithPngSignature(entry.data);
        entries.push_back(entry);
    }
    return entries;
}

std::optional<RgbaImage> DecodeIconBitmap(std::span<const std::uint8_t> bitmap) {
    if (bitmap.size() < kBitmapHeaderSize) return std::nullopt;
    std::uint32_t headerSize = ReadLittle32(bitmap, 0);
    auto width = static_cast<std::int32_t>(ReadLittle32(bitmap, 4));
    // The stored height counts the colour rows and the mask rows together.
    auto doubledHeight = static_cast<std::int32_t>(ReadLittle32(bitmap, 8));
    std::uint16_t bitsPerPixel = ReadLittle16(bitmap, 14);
    std::uint32_t compression = ReadLittle32(bitmap, 16);
    if (headerSize < kBitmapHeaderSize || bitsPerPixel != 32 || compression != 0)
        return std::nullopt;
    // The width is capped at 256 and the doubled height at 512, and the doubled height must be
    // even so that it splits into equal colour and mask halves; 96 gives 48 rows.
    if (width <= 0 || width > 256 || doubledHeight <= 0 || doubledHeight > 512 ||
        doubledHeight % 2 != 0)
        return std::nullopt;
    std::int32_t height = doubledHeight / 2;

    std::uint64_t colourStride = std::uint64_t{static_cast<std::uint32_t>(width)} * 4;
    // Mask rows are padded to 32-bit units: a 48-pixel row takes (48 + 31) / 32 × 4 = 8 bytes,
    // beside 192 bytes of colour.
    std::uint64_t maskStride = (static_cast<std::uint64_t>(width) + 31) / 32 * 4;
    std::uint64_t colourStart = headerSize;
    std::uint64_t maskStart = colourStart + colourStride * static_cast<std::uint64_t>(height);
    // The mask is optional: a bitmap that ends after its colour rows is still decoded, but one
    // shorter than its colour rows is rejected.
    bool hasMask = maskStart + maskStride * static_cast<std::uint64_t>(height) <= bitmap.size();
    if (maskStart > bitmap.size()) return std::nullopt;

    RgbaImage image{width, height, std::vector<std::uint8_t>(colourStride * height)};
    bool anyAlpha = false;
    for (std::int32_t row = 0; row < height; ++row) {
        // Rows are stored bottom first.
        std::uint64_t source =
            colourStart + colourStride * static_cast<std::uint64_t>(height - 1 - row);
        std::uint8_t* target = image.pixels.data() + colourStride * row;
        for (std::int32_t column = 0; column < width; ++column) {
            const std::uint8_t* bgra = bitmap.data() + source + column * 4;
            // The file's blue, green, red, alpha order becomes red, green, blue, alpha.
            target[column * 4 + 0] = bgra[2];
            target[column * 4 + 1] = bgra[1];
            target[column * 4 + 2] = bgra[0];
            target[column * 4 + 3] = bgra[3];
            anyAlpha = anyAlpha || bgra[3] != 0;
        }
    }
    // With no mask to consult, an alpha that is zero throughout is returned as read.
    if (anyAlpha || !hasMask) return image;

    for (std::int32_t row = 0; row < height; ++row) {
        std::uint64_t source =
            maskStart + maskStride * static_cast<std::uint64_t>(height - 1 - row);
        for (std::int32_t column = 0; column < width; ++column) {
            // Mask bits run from the most significant bit of each byte; a set bit marks a
            // transparent pixel.
            bool transparent = (bitmap[source + column / 8] >> (7 - column % 8)) & 1;
            image.pixels[colourStride * row + column * 4 + 3] = transparent ? 0 : 255;
        }
    }
    return image;
}
