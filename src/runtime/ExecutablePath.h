// The absolute path of the running executable, taken once at start-up.
#pragma once

#include <string>

namespace runtime {

// The whole target of /proc/self/exe, however long. Empty when the link
// cannot be read or does not name an absolute path.
std::string ReadExecutablePath();

// The path read on the first call, the same for the rest of the run. The
// entry calls it first of all, before the toolkit starts.
const std::string& ExecutablePath();

}  // namespace runtime
