// The one place the current instant comes from. The program reads the
// system's real-time clock; tests hand in a clock that shows a chosen instant.
#pragma once

#include <cstdint>

struct ClockReading {
    int64_t seconds;       // since 1970-01-01 00:00:00 UTC
    int32_t microseconds;  // 0 to 999,999
};

class ClockSource {
  public:
    virtual ~ClockSource() = default;
    virtual ClockReading Read() const = 0;
};

// The system's real-time clock, without any zone applied.
const ClockSource& SystemClock();
