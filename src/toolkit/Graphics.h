// Colours, pointer shapes and rectangles as the toolkit and the clock use them.
#pragma once

#include <cstdint>

// Red in bits 0-7, green in 8-15, blue in 16-23; the high byte marks the
// toolkit's special values.
using TGraphicsColor = std::int32_t;
constexpr TGraphicsColor clWhite = 0xFFFFFF;
constexpr TGraphicsColor clNone = 0x1FFFFFFF;     // no colour: nothing is filled
constexpr TGraphicsColor clDefault = 0x20000000;  // whatever the theme decides

using TCursor = std::int16_t;
constexpr TCursor crDefault = 0;  // the display's ordinary pointer
constexpr TCursor crNone = -1;    // an invisible pointer

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

struct TSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// Left and top included, right and bottom excluded.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    bool Contains(TPoint p) const {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }
    bool Intersects(const TRect& r) const {
        return Left < r.Right && r.Left < Right && Top < r.Bottom && r.Top < Bottom;
    }
    bool operator==(const TRect&) const = default;
};
