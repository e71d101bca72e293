#include "time/ClockSource.h"

#include <time.h>

namespace {

class SystemRealTimeClock : public ClockSource {
  public:
    ClockReading Read() const override {
        // The library is built with a 64-bit time_t (see CMakeLists.txt), so
        // on 32-bit ARM too the reading goes on past 2038-01-19.
        timespec now{};
        if (clock_gettime(CLOCK_REALTIME, &now) != 0) return {0, 0};
        return {static_cast<int64_t>(now.tv_sec), static_cast<int32_t>(now.tv_nsec / 1000)};
    }
};

}  // namespace

const ClockSource& SystemClock() {
    static const SystemRealTimeClock clock;
    return clock;
}
