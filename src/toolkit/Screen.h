// Facts about the screen that the toolkit's objects take when they are made.
#pragma once

#include <cstdint>

class TScreen {
  public:
    // Vertical pixels per inch; fonts take it when they are created. The
    // application measures it when it is initialised.
    std::int32_t PixelsPerInch = 96;
};

extern TScreen Screen;
