// Faults injected into the system calls that the settings library makes.
// The test program is linked with --wrap for each of these calls, so every
// call the library makes passes through here; while nothing is armed it goes
// straight on to the C library.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace settings_test {

struct InjectedFault {
    InjectedFault(size_t call, std::string kind, int error,
                  std::function<void()> interlude = nullptr)
        : Call(call), Kind(std::move(kind)), Error(error), Interlude(std::move(interlude)) {}

    // Counted from 1 among the calls made since Arm; 0 for every call
    // recorded as Kind.
    size_t Call;
    std::string Kind;
    // The errno the call fails with; 0 kills the process with SIGKILL as the
    // call is entered, as a power cut or kill -9 would.
    int Error;
    // When set, nothing fails: it runs as the call is entered, with the
    // faults disarmed, and the call then goes ahead. It stands for what
    // another process does at that moment.
    std::function<void()> Interlude;
};

// Starts counting and recording the calls, and injects the faults; the
// first fault that matches a call decides.
void ArmFaults(std::vector<InjectedFault> faults);
void DisarmFaults();

// The calls made since Arm, each as "<call> <what it acts on>": the call's
// name without a "64" suffix ("unlock" for a flock that gives a lock back),
// and "file", "temporary", "directory" or, for
// the creation of a file without a name, "unnamed".
const std::vector<std::string>& RecordedCalls();

}  // namespace settings_test
