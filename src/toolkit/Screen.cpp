#include "toolkit/Screen.h"

#include <cmath>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr std::int32_t kUnknownMillimetres = 300;

}  // namespace

TScreen Screen;

std::int32_t TScreen::Resolution(std::int32_t pixels, std::int32_t millimetres) {
    if (millimetres <= 0) millimetres = kUnknownMillimetres;
    // Divided by the length in inches, not multiplied by 25.4 first: the
    // two differ in the last bit, and so in the rounding of some halves.
    // nearbyint rounds halves to even in the default rounding mode, which
    // the program keeps.
    return static_cast<std::int32_t>(std::nearbyint(pixels / (millimetres / kMillimetresPerInch)));
}
