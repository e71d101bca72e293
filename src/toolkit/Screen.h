// Facts about the screen that the toolkit's objects take when they are made.
#pragma once

#include <cstdint>

class TScreen {
  public:
    // Vertical pixels per inch; fonts take it when they are created. The
    // application measures it when it is initialised.
    std::int32_t PixelsPerInch = 96;

    // Pixels per inch along one side of the screen from its length in
    // pixels and in millimetres, to the nearest whole number, halves to
    // the even one. A display that does not know its size reports 0 mm or
    // less, which counts as 300 mm.
    static std::int32_t Resolution(std::int32_t pixels, std::int32_t millimetres);
};

extern TScreen Screen;
