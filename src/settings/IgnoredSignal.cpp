/*
 * Swaps in SIG_IGN with sigaction, saving the earlier disposition for the destructor to put back.
 */
#include "settings/IgnoredSignal.h"

namespace settings {

IgnoredSignal::IgnoredSignal(int signalNumber) : signalNumber_(signalNumber) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(signalNumber_, &ignore, &previous_);
}

IgnoredSignal::~IgnoredSignal() {
    sigaction(signalNumber_, &previous_, nullptr);
}

}  // namespace settings
