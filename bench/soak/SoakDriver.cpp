#include "bench/soak/SoakDriver.h"

#include <gdk/gdk.h>
#include <unistd.h>

#include <fstream>

#include "time/SplitTime.h"
#include "time/TimeSources.h"
#include "toolkit/Application.h"

namespace {

constexpr std::int64_t kSecondsPerHour = 3600;

}  // namespace

std::int64_t ResidentKib() {
    std::int64_t size = 0;
    std::int64_t resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

SoakDriver::SoakDriver(SoakClockForm& form, std::int64_t ticks) : form_(form), ticks_(ticks) {}

void SoakDriver::Start() {
    // Below GTK's repaint (and every event source), so each tick's repaint
    // is done before the next tick.
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, Turn, this, nullptr);
}

gboolean SoakDriver::Turn(gpointer self) {
    return static_cast<SoakDriver*>(self)->Step() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

bool SoakDriver::Step() {
    // Waits until the X server has drawn the last repaint, so that the run
    // goes at the pace of the screen and the server's queue stays short.
    gdk_flush();
    if (done_ == ticks_) {
        Sample();
        Application->Terminate();
        return false;
    }
    SoakClockForm::Clock().Advance(1);
    CallHandler([this] { form_.TimerClockTimer(nullptr); });
    ++done_;
    int hour = SplitTime(LocalNow(SoakClockForm::Clock())).hour;
    if (lastHour_ >= 0 && hour != lastHour_) ++hourChanges_;
    lastHour_ = hour;
    // The end of the run is sampled once its last repaint is done.
    bool hourly = done_ % kSecondsPerHour == 0 && done_ != ticks_;
    if (hourly || done_ == ticks_ / 5) Sample();
    return true;
}

void SoakDriver::Sample() {
    samples_.push_back({done_, ResidentKib()});
}
