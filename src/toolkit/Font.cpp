#include "toolkit/Font.h"

#include <cmath>

namespace {

// round(numerator * factor / divisor), halves away from zero, negated. The
// product is taken in 64 bits so that no size overflows before dividing.
std::int32_t NegatedRoundedRatio(std::int32_t numerator, std::int32_t factor,
                                 std::int32_t divisor) {
    double ratio = static_cast<double>(static_cast<std::int64_t>(numerator) * factor) / divisor;
    return static_cast<std::int32_t>(-std::llround(ratio));
}

}  // namespace

TFont::TFont(std::int32_t pixelsPerInch) : pixelsPerInch_(pixelsPerInch) {}

std::int32_t TFont::HeightForSize(std::int32_t size, std::int32_t pixelsPerInch) {
    return NegatedRoundedRatio(size, pixelsPerInch, 72);
}

std::int32_t TFont::SizeForHeight(std::int32_t height, std::int32_t pixelsPerInch) {
    // A display that reports an absurd size can give a resolution of 0;
    // such a font has no size in points rather than a division by zero.
    if (pixelsPerInch == 0) return 0;
    return NegatedRoundedRatio(height, 72, pixelsPerInch);
}

void TFont::SetSize(std::int32_t size) {
    if (size == size_) return;
    size_ = size;
    height_ = HeightForSize(size, pixelsPerInch_);
    Changed();
}

void TFont::SetHeight(std::int32_t height) {
    if (height == height_) return;
    height_ = height;
    size_ = SizeForHeight(height, pixelsPerInch_);
    Changed();
}

void TFont::SetColor(TGraphicsColor color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

void TFont::Changed() {
    if (changed_) changed_();
}
