// Ignores one signal for the life of the object, then puts back what was
// there before.
#pragma once

#include <signal.h>

namespace settings {

class IgnoredSignal {
  public:
    explicit IgnoredSignal(int signalNumber);
    ~IgnoredSignal();
    IgnoredSignal(const IgnoredSignal&) = delete;
    IgnoredSignal& operator=(const IgnoredSignal&) = delete;

  private:
    int signalNumber_;
    struct sigaction previous_ {};
};

}  // namespace settings
