/*
 * A function-local static gives the run exactly one clock.
 */
#include "bench/soak/SoakClockForm.h"

SteppedClock& SoakClockForm::Clock() {
    static SteppedClock clock;
    return clock;
}
