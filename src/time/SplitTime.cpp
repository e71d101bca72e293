#include "time/SplitTime.h"

#include <cmath>

TimeFields SplitTime(TCalendarTime value) {
    const double fraction = std::fabs(value - std::trunc(value));
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const int64_t milliseconds = static_cast<int64_t>(std::nearbyint(fraction * 86400000.0));
    return {static_cast<uint16_t>(milliseconds / 3600000),
            static_cast<uint16_t>(milliseconds % 3600000 / 60000),
            static_cast<uint16_t>(milliseconds % 60000 / 1000),
            static_cast<uint16_t>(milliseconds % 1000)};
}
