/*
 * Checks the icon group parser and the icon bitmap decoder on the program's own icon file and on
 * groups and bitmaps built byte by byte. IconGroupOf lays out an icon directory (type, count,
 * 16-byte entries with size and offset) followed by the images. BitmapOf writes a 40-byte bitmap
 * header, the colour rows and the mask rows. The tests then corrupt chosen bytes at known offsets
 * to drive the failure cases.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "toolkit/gtk2/IconGroup.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutLittle(Bytes& bytes, std::uint32_t value, int size) {
    // Writes the value's low size bytes, least significant first.
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// An icon group with one directory entry per image, images laid out after
// the directory in order.
Bytes IconGroupOf(const std::vector<std::pair<int, Bytes>>& images) {
    Bytes group;
    // The header is reserved 0, type 1 for an icon, and the image count.
    PutLittle(group, 0, 2);
    PutLittle(group, 1, 2);
    PutLittle(group, static_cast<std::uint32_t>(images.size()), 2);
    // The first image starts right after the 6-byte header and n 16-byte entries, so for two
    // images this is 38.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (const auto& [size, data] : images) {
        // A 256-pixel side does not fit in a byte and is stored as 0.
        group.push_back(static_cast<std::uint8_t>(size == 256 ? 0 : size));
        group.push_back(static_cast<std::uint8_t>(size == 256 ? 0 : size));
        // These are the colour count and reserved byte, then 1 plane and 32 bits per pixel.
        PutLittle(group, 0, 2);
        PutLittle(group, 1, 2);
        PutLittle(group, 32, 2);
        PutLittle(group, static_cast<std::uint32_t>(data.size()), 4);
        PutLittle(group, offset, 4);
        offset += static_cast<std::uint32_t>(data.size());
    }
    for (const auto& image : images)
        group.insert(group.end(), image.second.begin(), image.second.end());
    return group;
}

// A bitmap entry: header, colour rows bottom first as BGRA, then the mask
// rows (1 = transparent), each padded to four bytes.
Bytes BitmapOf(int width, int height, const std::vector<std::uint32_t>& bgraTopFirst,
               const std::vector<std::uint8_t>& maskRowsTopFirst, int bitsPerPixel = 32) {
    Bytes bitmap;
    PutLittle(bitmap, 40, 4);
    PutLittle(bitmap, static_cast<std::uint32_t>(width), 4);
    // The height is doubled because the colour rows and the mask rows are stacked in one image.
    PutLittle(bitmap, static_cast<std::uint32_t>(height * 2), 4);
    PutLittle(bitmap, 1, 2);
    PutLittle(bitmap, static_cast<std::uint32_t>(bitsPerPixel), 2);
    // The six remaining header fields are zero, including the compression field at byte 16.
    for (int i = 0; i < 6; ++i) PutLittle(bitmap, 0, 4);
    for (int row = height - 1; row >= 0; --row)
        for (int column = 0; column < width; ++column)
            PutLittle(bitmap, bgraTopFirst[row * width + column], 4);
    for (int row = height - 1; row >= 0; --row) {
        // A single mask byte per row plus three bytes of padding only holds rows up to 8 pixels
        // wide.
        bitmap.push_back(maskRowsTopFirst[row]);
        PutLittle(bitmap, 0, 3);
    }
    return bitmap;
}

TEST(IconGroupTest, TheProgramsIconHoldsSixImagesLargestAsPng) {
    std::ifstream file(ZENTRIK_ICON_FILE, std::ios::binary);
    Bytes group((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<IconEntry> entries = ParseIconGroup(group);
    ASSERT_EQ(entries.size(), 6u);
    const int sizes[] = {256, 128, 64, 48, 32, 16};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(sizes[i]);
        EXPECT_EQ(entries[i].width, sizes[i]);
        EXPECT_EQ(entries[i].height, sizes[i]);
        // Only the first, 256-pixel entry is stored as PNG; the rest must decode as bitmaps of
        // their own size.
        EXPECT_EQ(entries[i].png, i == 0);
        if (!entries[i].png) {
            std::optional<RgbaImage> image = DecodeIconBitmap(entries[i].data);
            ASSERT_TRUE(image);
            EXPECT_EQ(image->width, sizes[i]);
            EXPECT_EQ(image->pixels.size(), static_cast<std::size_t>(sizes[i] * sizes[i] * 4));
        }
    }
}

TEST(IconGroupTest, BitmapRowsComeTopFirstAsStraightRgba) {
    // Top row: opaque red, half-transparent green; bottom row: blue, clear.
    Bytes bitmap = BitmapOf(2, 2, {0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0x00000000}, {0, 0});
    std::optional<RgbaImage> image = DecodeIconBitmap(bitmap);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    // Green stays 255 at alpha 128, so colours are not multiplied by alpha.
    EXPECT_EQ(image->pixels, (Bytes{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 0, 0, 0, 0}));
}

TEST(IconGroupTest, BitmapWithoutAlphaTakesItsMask) {
    // Mask bits, leftmost pixel first: top row shows only its first pixel,
    // bottom row only its second.
    Bytes bitmap = BitmapOf(2, 2, {0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF}, {0x40, 0x80});
    std::optional<RgbaImage> image = DecodeIconBitmap(bitmap);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels[3], 255);
    EXPECT_EQ(image->pixels[7], 0);
    EXPECT_EQ(image->pixels[11], 0);
    EXPECT_EQ(image->pixels[15], 255);
}

TEST(IconGroupTest, BitmapsThatCannotBeReadGiveNothing) {
    Bytes good = BitmapOf(2, 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}, {0, 0});
    Bytes eightBit = BitmapOf(2, 2, {0, 0, 0, 0}, {0, 0}, 8);
    Bytes compressed = good;
    // Byte 16 is the compression field; any non-zero value must be rejected.
    compressed[16] = 1;
    Bytes oddHeight = good;
    // Byte 8 is the height field; 3 cannot split into equal colour and mask halves.
    oddHeight[8] = 3;
    // This keeps the header and 3 of the 4 colour pixels, 4 bytes each.
    Bytes shortColours(good.begin(), good.begin() + 40 + 12);
    // This is one byte short of the 40-byte header.
    Bytes shortHeader(good.begin(), good.begin() + 39);
    const std::pair<const char*, Bytes> cases[] = {
        {"8 bits per pixel", eightBit},    {"compressed", compressed},
        {"odd doubled height", oddHeight}, {"colour rows cut short", shortColours},
        {"header cut short", shortHeader}, {"empty", {}},
    };
    for (const auto& [what, bitmap] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(DecodeIconBitmap(bitmap));
    }
}

TEST(IconGroupTest, EntriesOutsideTheGroupAreSkipped) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3};
    Bytes bitmap = BitmapOf(1, 1, {0xFF000000}, {0});
    Bytes group = IconGroupOf({{256, png}, {1, bitmap}});
    // The second entry's offset now points past the end.
    group[6 + 16 + 12] = 0xFF;
    group[6 + 16 + 13] = 0xFF;
    std::vector<IconEntry> entries = ParseIconGroup(group);
    // The bad entry is dropped, but the valid PNG entry before it is still returned.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].png);
    EXPECT_EQ(entries[0].width, 256);
    EXPECT_EQ(entries[0].data.size(), png.size());
}

TEST(IconGroupTest, GroupsThatAreNoIconGroupGiveNoEntries) {
    Bytes bitmap = BitmapOf(1, 1, {0xFF000000}, {0});
    Bytes cursorType = IconGroupOf({{1, bitmap}});
    // Type 2 marks a cursor group, which the parser must refuse.
    cursorType[2] = 2;
    Bytes directoryCut = IconGroupOf({{1, bitmap}});
    // This keeps the 6-byte header but only 10 of the entry's 16 bytes.
    directoryCut.resize(6 + 10);
    const std::pair<const char*, Bytes> cases[] = {
        {"cursor group", cursorType},
        {"directory cut short", directoryCut},
        {"too short for a directory", {0, 0, 1}},
    };
    for (const auto& [what, group] : cases) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(ParseIconGroup(group).empty());
    }
}

}  // namespace
