// A label's font: a size in points and a height in pixels, tied by the
// screen resolution the font was made with, and a colour.
#pragma once

#include <cstdint>
#include <functional>

#include "toolkit/Graphics.h"

class TFont {
  public:
    explicit TFont(std::int32_t pixelsPerInch);

    std::int32_t Size() const { return size_; }
    std::int32_t Height() const { return height_; }
    TGraphicsColor Color() const { return color_; }
    std::int32_t PixelsPerInch() const { return pixelsPerInch_; }

    // Each setter does nothing when the value is already in force;
    // otherwise it updates the other measure and tells the owner.
    void SetSize(std::int32_t size);
    void SetHeight(std::int32_t height);
    void SetColor(TGraphicsColor color);

    void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }

    // Height = -round(Size * ppi / 72) and back, halves away from zero.
    static std::int32_t HeightForSize(std::int32_t size, std::int32_t pixelsPerInch);
    static std::int32_t SizeForHeight(std::int32_t height, std::int32_t pixelsPerInch);

  private:
    void Changed();

    std::int32_t pixelsPerInch_;
    std::int32_t size_ = 0;
    std::int32_t height_ = 0;
    TGraphicsColor color_ = clDefault;
    std::function<void()> changed_;
};
