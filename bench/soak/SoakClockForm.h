// The clock window itself, reading the soak's stepped clock instead of the
// system's. It keeps the class name, so it is built from the clock's own
// stored layout.
#pragma once

#include "bench/soak/SteppedClock.h"
#include "clock/ZentrikForm.h"

class SoakClockForm : public TClockForm {
  public:
    explicit SoakClockForm(TComponent* owner) : TClockForm(owner, Clock()) {}

    // The one clock of the run, moved to its start before the window exists.
    static SteppedClock& Clock();
};
