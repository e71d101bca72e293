// A real-time clock that stands still until it is told to move on, so that
// a run can go through a day's seconds as fast as the screen keeps up.
#pragma once

#include <cstdint>

#include "time/ClockSource.h"

class SteppedClock : public ClockSource {
  public:
    // Starts at 1970-01-01 00:00:00 UTC.
    SteppedClock() = default;

    ClockReading Read() const override { return {seconds_, 0}; }
    void Advance(std::int64_t seconds) { seconds_ += seconds; }

  private:
    std::int64_t seconds_ = 0;
};
