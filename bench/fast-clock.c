// A preloaded library that runs the real-time clock fast for the
// benchmark's hour-change ticks: CLOCK_REALTIME reads FAST_CLOCK_START
// (seconds since 1970) when the program starts, then advances
// FAST_CLOCK_FACTOR times faster than it really does. Every other clock is
// passed through untouched, so GLib's timers keep their real 100 ms.
//
// libfaketime does the same, but it also wraps poll() and spends about a
// hundred instructions a call, which would swamp an idle tick's count. This
// costs a few instructions a call, all of them inside this object, so the
// benchmark subtracts them exactly.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdlib.h>
#include <time.h>

static int (*real_clock_gettime)(clockid_t, struct timespec*);
static int64_t real_start_ns;
static int64_t fake_start_ns;
static int64_t factor = 1;

static int64_t to_ns(const struct timespec* time) {
    return (int64_t)time->tv_sec * 1000000000 + time->tv_nsec;
}

// Run when the library is loaded, or earlier if another library's
// initialiser reads a clock first.
__attribute__((constructor)) static void start_fast_clock(void) {
    if (real_clock_gettime != NULL) return;
    real_clock_gettime = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
    struct timespec now;
    real_clock_gettime(CLOCK_REALTIME, &now);
    real_start_ns = to_ns(&now);
    const char* start = getenv("FAST_CLOCK_START");
    const char* speed = getenv("FAST_CLOCK_FACTOR");
    fake_start_ns = start != NULL ? strtoll(start, NULL, 10) * 1000000000 : real_start_ns;
    if (speed != NULL) factor = strtoll(speed, NULL, 10);
}

int clock_gettime(clockid_t clock, struct timespec* time) {
    if (real_clock_gettime == NULL) start_fast_clock();
    int result = real_clock_gettime(clock, time);
    if (clock != CLOCK_REALTIME || result != 0) return result;
    int64_t fake = fake_start_ns + (to_ns(time) - real_start_ns) * factor;
    time->tv_sec = fake / 1000000000;
    time->tv_nsec = fake % 1000000000;
    return 0;
}
