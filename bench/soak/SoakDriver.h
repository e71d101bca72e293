// Drives the clock window through the real GTK 2 main loop as fast as it
// goes: each turn moves the clock on by one second and runs the window's
// tick, and GTK repaints what the tick invalidated before the next turn.
// Samples the process's resident set as it goes.
#pragma once

#include <glib.h>

#include <cstdint>
#include <vector>

#include "bench/soak/SoakClockForm.h"

struct RssSample {
    std::int64_t tick;
    std::int64_t rssKib;
};

class SoakDriver {
  public:
    SoakDriver(SoakClockForm& form, std::int64_t ticks);

    // Starts driving; the application's event loop then runs the ticks
    // and ends once the last has been painted.
    void Start();

    // A sample at every new hour of the clock, at 20 % of the run and at
    // its end.
    const std::vector<RssSample>& Samples() const { return samples_; }
    // How often the hour shown changed, the first tick not counted.
    std::int64_t HourChanges() const { return hourChanges_; }

  private:
    static gboolean Turn(gpointer self);
    bool Step();
    void Sample();

    SoakClockForm& form_;
    std::int64_t ticks_;
    std::int64_t done_ = 0;
    std::int64_t hourChanges_ = 0;
    int lastHour_ = -1;
    std::vector<RssSample> samples_;
};

// The resident set of this process, in KiB.
std::int64_t ResidentKib();
